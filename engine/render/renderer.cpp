// The quad helper every sprite-like node draws through.
#include "engine/render/renderer.h"

namespace wf {

void Renderer::drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend) {
    // Two triangles sharing the bottom-left to top-right diagonal.
    static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, corners, 4, kIndices, 6, blend);
}

} // namespace wf
