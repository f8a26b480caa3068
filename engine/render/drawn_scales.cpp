/*
 * Each noted draw is reduced to one number, its largest scale, and compared with the largest seen
 * so far for that picture name; only a new record is written out. The totals and the open file
 * live in one Census shared by the whole process, and the open file itself is the switch for
 * recording. A headless run gets the same notes through a renderer that passes its textured draws
 * to note and draws nothing.
 */
#include "engine/render/drawn_scales.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

struct Census {
    FILE* file = nullptr;
    std::unordered_map<std::string, double> largest;

    Census() {
        const char* folder = std::getenv("WF_DRAWN_SCALES_OUT");
        if (!folder || !*folder) return;
        const std::string path = std::string(folder) + "/drawn_scales-" + std::to_string(getpid()) + ".txt";
        file = std::fopen(path.c_str(), "a");
        if (!file) log("drawn scales: cannot write %s", path.c_str());
    }
    ~Census() {
        if (file) std::fclose(file);
    }
};

Census& census() {
    // Built on the first call, so the environment is read once and a later change to it has no
    // effect.
    static Census c;
    return c;
}

// Draws nothing: it only notes each draw's scale.
class NotingRenderer : public Renderer {
public:
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc&) override {
        if (texture && !placingOnly_) DrawnScales::note(texture, vertices, vertexCount, indices, indexCount);
    }
};

} // namespace

Renderer* DrawnScales::headlessRenderer() {
    static NotingRenderer renderer;
    return recording() ? &renderer : nullptr;
}

bool DrawnScales::recording() { return census().file != nullptr; }

double DrawnScales::scaleOf(const Texture& texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                            int indexCount) {
    const double w = texture.getWidth(), h = texture.getHeight();
    const int triangles = indices ? indexCount / 3 : vertexCount / 3;
    double largest = 0.0;
    for (int t = 0; t < triangles; ++t) {
        const Vertex* c[3];
        bool inRange = true;
        for (int k = 0; k < 3; ++k) {
            const int i = indices ? indices[t * 3 + k] : t * 3 + k;
            // Once one corner is out of range the flag stays false, and the remaining corners
            // point at vertex 0 so that no bad index is followed before the triangle is skipped.
            inRange = inRange && i < vertexCount;
            c[k] = &vertices[inRange ? i : 0];
        }
        if (!inRange) continue;
        // The affine map from the picture's design units to the window's: P = J T, solved
        // from the triangle's two edges; each column's length is the scale along that axis.
        const double t1x = (c[1]->texCoord.x - c[0]->texCoord.x) * w, t1y = (c[1]->texCoord.y - c[0]->texCoord.y) * h;
        const double t2x = (c[2]->texCoord.x - c[0]->texCoord.x) * w, t2y = (c[2]->texCoord.y - c[0]->texCoord.y) * h;
        const double det = t1x * t2y - t2x * t1y;
        // A triangle with no area in the picture has no inverse map, and dividing by its
        // determinant would give infinite or meaningless scales.
        if (std::fabs(det) < 1e-9) continue;
        const double p1x = c[1]->position.x - c[0]->position.x, p1y = c[1]->position.y - c[0]->position.y;
        const double p2x = c[2]->position.x - c[0]->position.x, p2y = c[2]->position.y - c[0]->position.y;
        // A 100 x 50 picture drawn 200 x 50 has t1 (100, 0), t2 (0, 50), p1 (200, 0) and p2 (0,
        // 50): det is 5000, jxx 2 and jyy 1, so the result is 2. Taking column lengths keeps
        // rotation from changing it.
        const double jxx = (p1x * t2y - p2x * t1y) / det, jxy = (p2x * t1x - p1x * t2x) / det;
        const double jyx = (p1y * t2y - p2y * t1y) / det, jyy = (p2y * t1x - p1y * t2x) / det;
        largest = std::max({largest, std::hypot(jxx, jyx), std::hypot(jxy, jyy)});
    }
    return largest;
}

void DrawnScales::note(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) {
    Census& c = census();
    if (!c.file || !texture || texture->getName().empty()) return;
    const double scale = scaleOf(*texture, vertices, vertexCount, indices, indexCount);
    double& largest = c.largest[texture->getName()];
    // A new name starts at 0, so a draw with only degenerate triangles writes nothing. The margin
    // stops rounding noise from adding lines: after 1.5, a scale of 1.50005 is ignored and 1.6 is
    // written.
    if (scale <= largest + 1e-4) return;
    largest = scale;
    std::fprintf(c.file, "%s %.4f\n", texture->getName().c_str(), scale);
    std::fflush(c.file);
}

} // namespace wf
