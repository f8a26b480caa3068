// The CPU rasteriser. Triangles are scanned row by row over pixel centres
// with a top-left rule (a pixel on an edge shared by two triangles belongs to
// exactly one of them, so a quad's diagonal is never blended twice); texture
// coordinates and colours are interpolated affinely; texels are sampled
// nearest. The eraser (zero, one minus source alpha) has its own tight span
// loop: the floor-cleaning task stamps the brush a thousand times in one
// touch event, and every skipped texel and every already clear pixel counts.
#include "engine/canvas/canvas_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/texture.h"

namespace wf {

namespace {

// Rounded x / 255 for x in [0, 65535].
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// ceil and round without libm calls: the stamp loop sets up thousands of rows per touch event.
inline int ceilToInt(float x) {
    int i = int(x);
    return float(i) < x ? i + 1 : i;
}

inline int64_t toFixed16(float x) {
    const double scaled = double(x) * 65536.0;
    return int64_t(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
}

inline uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return uint8_t(channel * 255.0f + 0.5f);
}

inline uint32_t blendFactor(BlendFactor factor, const uint32_t src[4], const uint8_t* dst, int channel) {
    switch (factor) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 255;
    case BlendFactor::SrcColor: return src[channel];
    case BlendFactor::OneMinusSrcColor: return 255 - src[channel];
    case BlendFactor::SrcAlpha: return src[3];
    case BlendFactor::OneMinusSrcAlpha: return 255 - src[3];
    case BlendFactor::DstAlpha: return dst[3];
    case BlendFactor::OneMinusDstAlpha: return 255u - dst[3];
    case BlendFactor::DstColor: return dst[channel];
    case BlendFactor::OneMinusDstColor: return 255u - dst[channel];
    }
    return 255;
}

// One edge of a triangle, from its upper to its lower end (pixel rows grow downwards).
struct Edge {
    float x0, y0, dxdy;
    float xAt(float y) const { return x0 + (y - y0) * dxdy; }
};

Edge makeEdge(float ax, float ay, float bx, float by) {
    float dy = by - ay;
    return {ax, ay, dy != 0.0f ? (bx - ax) / dy : 0.0f};
}

// Per-pixel gradients of one interpolated quantity over the triangle.
struct Gradient {
    float atOrigin = 0.0f, dx = 0.0f, dy = 0.0f; // value at pixel (0, 0), change per pixel
    float at(float x, float y) const { return atOrigin + dx * x + dy * y; }
};

// Rounded-down x / 255 for x in [0, 65535]: the eraser's arithmetic.
inline uint32_t floor255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One piece of an eraser span: destination channels times (1 - source alpha),
// `repeat` times. With the alpha-only mask, one pass and every texel of the
// piece inside the brush picture (only pieces grazing its edge can round
// outside), the loop has no clamps and no branches; a clear texel and a clear
// pixel both come out unchanged by the arithmetic itself.
void erasePiece(uint8_t* row, int xs, int xe, int64_t u, int64_t v, int64_t du, int64_t dv, const Image& brush,
                uint32_t constAlpha, const ColorMask& mask, int repeat) {
    if (xs >= xe) return;
    const int texW = brush.width, texH = brush.height;
    const uint8_t* texels = brush.pixels.data();
    const int64_t count = xe - xs;
    const int64_t uEnd = u + du * (count - 1), vEnd = v + dv * (count - 1);
    const int64_t maxU = int64_t(texW) << 16, maxV = int64_t(texH) << 16;
    const bool inside =
        u >= 0 && uEnd >= 0 && v >= 0 && vEnd >= 0 && u < maxU && uEnd < maxU && v < maxV && vEnd < maxV;
    const bool alphaOnly = mask.a && !mask.r && !mask.g && !mask.b;
    if (inside && alphaOnly && constAlpha == 255 && maxU < (int64_t(1) << 31) && maxV < (int64_t(1) << 31)) {
        const uint8_t* alpha = texels + 3;
        uint8_t* d = row + size_t(xs) * 4 + 3;
        int32_t uu = int32_t(u), vv = int32_t(v);
        const int32_t du32 = int32_t(du), dv32 = int32_t(dv);
        if (repeat == 1) {
            for (int64_t i = 0; i < count; ++i, d += 4, uu += du32, vv += dv32) {
                const uint32_t s = alpha[(size_t(vv >> 16) * size_t(texW) + size_t(uu >> 16)) * 4];
                *d = uint8_t(floor255(uint32_t(*d) * (255 - s)));
            }
            return;
        }
        for (int64_t i = 0; i < count; ++i, d += 4, uu += du32, vv += dv32) {
            uint32_t value = *d;
            if (value == 0) continue;
            const uint32_t keep = 255 - alpha[(size_t(vv >> 16) * size_t(texW) + size_t(uu >> 16)) * 4];
            if (keep == 255) continue;
            for (int k = 0; k < repeat && value != 0; ++k) value = floor255(value * keep);
            *d = uint8_t(value);
        }
        return;
    }
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
        const int tx = int(std::clamp<int64_t>(u >> 16, 0, texW - 1));
        const int ty = int(std::clamp<int64_t>(v >> 16, 0, texH - 1));
        uint32_t s = texels[(size_t(ty) * texW + tx) * 4 + 3];
        if (constAlpha != 255) s = div255(s * constAlpha);
        if (s == 0) continue;
        const uint32_t keep = 255 - s;
        uint8_t* d = row + size_t(x) * 4;
        for (int channel = 0; channel < 4; ++channel) {
            if (!(channel == 0 ? mask.r : channel == 1 ? mask.g : channel == 2 ? mask.b : mask.a)) continue;
            uint32_t value = d[channel];
            for (int k = 0; k < repeat && value != 0; ++k) value = floor255(value * keep);
            d[channel] = uint8_t(value);
        }
    }
}

// An eraser span that skips the row's known clear run and then grows it over
// what this span cleared (alpha-only mask: clear pixels stay clear).
void eraseSpan(uint8_t* row, int xs, int xe, int64_t u, int64_t v, int64_t du, int64_t dv, const Image& brush,
               uint32_t constAlpha, const ColorMask& mask, int repeat, std::pair<int, int>* clearRun) {
    if (!clearRun) {
        erasePiece(row, xs, xe, u, v, du, dv, brush, constAlpha, mask, repeat);
        return;
    }
    auto clear = [&](int x) { return row[size_t(x) * 4 + 3] == 0; };
    auto& [first, last] = *clearRun;
    if (first < last && first <= xe && last >= xs) {
        const int leftEnd = std::min(xe, first), rightStart = std::max(xs, last);
        erasePiece(row, xs, leftEnd, u, v, du, dv, brush, constAlpha, mask, repeat);
        erasePiece(row, rightStart, xe, u + du * (rightStart - xs), v + dv * (rightStart - xs), du, dv, brush,
                   constAlpha, mask, repeat);
        while (first > xs && clear(first - 1)) --first;
        while (last < xe && clear(last)) ++last;
        return;
    }
    erasePiece(row, xs, xe, u, v, du, dv, brush, constAlpha, mask, repeat);
    // Keep the longest clear run of the span if it beats the one we know.
    for (int x = xs; x < xe;) {
        if (!clear(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < xe && clear(x)) ++x;
        if (x - start > last - first) first = start, last = x;
    }
}

} // namespace

struct CanvasRasterizer::PixelVertex {
    float x, y; // pixels, y down
    float u, v; // texels
    float c[4]; // colour 0..255
};

void CanvasRasterizer::setTarget(Image* target, const Vec2& origin) {
    flushStamps();
    target_ = target;
    origin_ = origin;
    clearRuns_.clear();
}

void CanvasRasterizer::beginBatch() {
    flushStamps();
    batching_ = true;
    clearRuns_.clear();
}

void CanvasRasterizer::endBatch() {
    flushStamps();
    batching_ = false;
    clearRuns_.clear();
}

void CanvasRasterizer::flushStamps() {
    if (stamps_.empty()) return;
    std::vector<Stamp> stamps = std::move(stamps_);
    stamps_.clear();
    stampIndex_.clear();
    const ColorMask mask = mask_;
    for (const Stamp& stamp : stamps) {
        mask_ = stamp.mask;
        draw(stamp.texture.get(), stamp.vertices.data(), int(stamp.vertices.size()), stamp.indices.data(),
             int(stamp.indices.size()), BlendFunc::eraser(), stamp.repeat);
    }
    mask_ = mask;
}

void CanvasRasterizer::clear(const Color4F& color) {
    flushStamps();
    clearRuns_.clear();
    if (!target_ || target_->empty()) return;
    const uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    uint8_t* p = target_->pixels.data();
    size_t count = size_t(target_->width) * target_->height;
    for (size_t i = 0; i < count; ++i, p += 4) std::copy(rgba, rgba + 4, p);
    changed_ = true;
}

bool CanvasRasterizer::takeChanged() {
    bool changed = changed_;
    changed_ = false;
    return changed;
}

void CanvasRasterizer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                     int indexCount, const BlendFunc& blend) {
    if (!target_ || target_->empty() || !vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    if (batching_ && texture && blend == BlendFunc::eraser()) {
        // The key is the stamp's exact bytes: only bit-identical stamps are merged.
        std::string key(reinterpret_cast<const char*>(&texture), sizeof texture);
        key.append(reinterpret_cast<const char*>(vertices), sizeof(Vertex) * size_t(vertexCount));
        key.append(reinterpret_cast<const char*>(indices), sizeof(uint16_t) * size_t(indexCount));
        const char mask[4] = {char(mask_.r), char(mask_.g), char(mask_.b), char(mask_.a)};
        key.append(mask, 4);
        auto [it, fresh] = stampIndex_.try_emplace(std::move(key), stamps_.size());
        if (fresh) {
            stamps_.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                               std::vector<uint16_t>(indices, indices + indexCount), mask_, 0});
        }
        ++stamps_[it->second].repeat;
        return;
    }
    flushStamps();
    if (blend != BlendFunc::eraser()) clearRuns_.clear(); // anything else may make clear pixels opaque again
    draw(texture, vertices, vertexCount, indices, indexCount, blend, 1);
}

void CanvasRasterizer::draw(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                            int indexCount, const BlendFunc& blend, int repeat) {
    if (texture) texture->keepPixels(); // drawn per pixel: the renderer must not let them go
    const Image* image = texture ? &texture->getImage() : nullptr;
    if (image && (image->empty() || image->pixels.size() < size_t(image->width) * image->height * 4)) return;
    if (!mask_.r && !mask_.g && !mask_.b && !mask_.a) return;

    const float height = float(target_->height);
    const float texW = image ? float(image->width) : 1.0f;
    const float texH = image ? float(image->height) : 1.0f;
    auto toPixel = [&](const Vertex& in) {
        PixelVertex out;
        out.x = in.position.x - origin_.x;
        out.y = height - (in.position.y - origin_.y);
        out.u = in.texCoord.x * texW;
        out.v = in.texCoord.y * texH;
        out.c[0] = std::clamp(in.color.r, 0.0f, 1.0f) * 255.0f;
        out.c[1] = std::clamp(in.color.g, 0.0f, 1.0f) * 255.0f;
        out.c[2] = std::clamp(in.color.b, 0.0f, 1.0f) * 255.0f;
        out.c[3] = std::clamp(in.color.a, 0.0f, 1.0f) * 255.0f;
        return out;
    };
    // Corners 0-1-2-3 split along either diagonal: both cover the same quad.
    static const uint16_t kQuadA[6] = {0, 1, 2, 0, 2, 3}, kQuadB[6] = {0, 1, 3, 1, 2, 3};
    if (image && blend == BlendFunc::eraser() && vertexCount == 4 && indexCount == 6 &&
        (std::equal(indices, indices + 6, kQuadA) || std::equal(indices, indices + 6, kQuadB))) {
        PixelVertex quad[4] = {toPixel(vertices[0]), toPixel(vertices[1]), toPixel(vertices[2]), toPixel(vertices[3])};
        if (eraseQuad(*image, quad, repeat)) return;
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        PixelVertex p0 = toPixel(vertices[indices[i]]);
        PixelVertex p1 = toPixel(vertices[indices[i + 1]]);
        PixelVertex p2 = toPixel(vertices[indices[i + 2]]);
        drawTriangle(image, &p0, &p1, &p2, blend, repeat);
    }
}

// A sprite's quad under the eraser, scanned as one convex polygon: one span a
// row instead of one per triangle, which halves the set-up work of a stroke.
// False (draw it as triangles) for a quad that is not convex or has uneven colour.
bool CanvasRasterizer::eraseQuad(const Image& brush, const PixelVertex* q, int repeat) {
    for (int i = 1; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            if (q[i].c[k] != q[0].c[k]) return false;
    float turn = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const PixelVertex &a = q[i], &b = q[(i + 1) % 4], &c = q[(i + 2) % 4];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (!std::isfinite(cross) || cross == 0.0f || (turn != 0.0f && (cross > 0.0f) != (turn > 0.0f))) return false;
        turn = cross;
    }
    const float d1x = q[1].x - q[0].x, d1y = q[1].y - q[0].y;
    const float d2x = q[2].x - q[0].x, d2y = q[2].y - q[0].y;
    const float det = d1x * d2y - d2x * d1y;
    if (!(std::fabs(det) > 1e-6f)) return false;
    auto gradient = [&](float a0, float a1, float a2) {
        Gradient g;
        g.dx = ((a1 - a0) * d2y - (a2 - a0) * d1y) / det;
        g.dy = ((a2 - a0) * d1x - (a1 - a0) * d2x) / det;
        g.atOrigin = a0 - g.dx * q[0].x - g.dy * q[0].y;
        return g;
    };
    const Gradient gu = gradient(q[0].u, q[1].u, q[2].u);
    const Gradient gv = gradient(q[0].v, q[1].v, q[2].v);

    struct Side {
        float x0, y0, y1, dxdy;
    };
    Side sides[4];
    int sideCount = 0;
    float minY = q[0].y, maxY = q[0].y;
    for (int i = 0; i < 4; ++i) {
        const PixelVertex* a = &q[i];
        const PixelVertex* b = &q[(i + 1) % 4];
        if (b->y < a->y || (b->y == a->y && b->x < a->x)) std::swap(a, b);
        minY = std::min(minY, a->y), maxY = std::max(maxY, b->y);
        if (a->y == b->y) continue;
        sides[sideCount++] = {a->x, a->y, b->y, (b->x - a->x) / (b->y - a->y)};
    }

    const int width = target_->width, height = target_->height;
    const bool alphaOnly = mask_.a && !mask_.r && !mask_.g && !mask_.b;
    if (alphaOnly && batching_ && clearRuns_.size() != size_t(height)) clearRuns_.assign(size_t(height), {0, 0});
    const uint32_t constAlpha = uint32_t(q[0].c[3] + 0.5f);
    const int64_t du = toFixed16(gu.dx), dv = toFixed16(gv.dx);
    const int yStart = std::max(0, ceilToInt(std::max(minY - 0.5f, -1.0f)));
    const int yEnd = std::min(height, ceilToInt(std::min(maxY - 0.5f, float(height))));
    changed_ = true;
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = float(y) + 0.5f;
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (int i = 0; i < sideCount; ++i) {
            const Side& side = sides[i];
            if (yc < side.y0 || yc >= side.y1) continue;
            const float x = side.x0 + (yc - side.y0) * side.dxdy;
            left = std::min(left, x), right = std::max(right, x);
        }
        if (!(left <= right)) continue;
        const int xs = std::max(0, ceilToInt(std::max(left - 0.5f, -1.0f)));
        const int xe = std::min(width, ceilToInt(std::min(right - 0.5f, float(width))));
        if (xs >= xe) continue;
        std::pair<int, int>* clearRun = alphaOnly && batching_ ? &clearRuns_[size_t(y)] : nullptr;
        if (clearRun && clearRun->first <= xs && clearRun->second >= xe) continue;
        const float xc = float(xs) + 0.5f;
        eraseSpan(target_->at(0, y), xs, xe, toFixed16(gu.at(xc, yc)), toFixed16(gv.at(xc, yc)), du, dv, brush,
                  constAlpha, mask_, repeat, clearRun);
    }
    return true;
}

void CanvasRasterizer::drawTriangle(const Image* texture, const PixelVertex* v0, const PixelVertex* v1,
                                    const PixelVertex* v2, const BlendFunc& blend, int repeat) {
    // Sorting by (y, x) gives both triangles of a shared edge the same edge
    // equation, bit for bit, which is what makes the fill rule hold.
    auto above = [](const PixelVertex* a, const PixelVertex* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    };
    if (above(v1, v0)) std::swap(v0, v1);
    if (above(v2, v1)) std::swap(v1, v2);
    if (above(v1, v0)) std::swap(v0, v1);

    const float d1x = v1->x - v0->x, d1y = v1->y - v0->y;
    const float d2x = v2->x - v0->x, d2y = v2->y - v0->y;
    const float det = d1x * d2y - d2x * d1y;
    if (!(std::fabs(det) > 1e-6f) || !std::isfinite(det)) return;

    auto gradient = [&](float a0, float a1, float a2) {
        Gradient g;
        g.dx = ((a1 - a0) * d2y - (a2 - a0) * d1y) / det;
        g.dy = ((a2 - a0) * d1x - (a1 - a0) * d2x) / det;
        g.atOrigin = a0 - g.dx * v0->x - g.dy * v0->y;
        return g;
    };
    const Gradient gu = gradient(v0->u, v1->u, v2->u);
    const Gradient gv = gradient(v0->v, v1->v, v2->v);
    bool constantColour = true;
    for (int k = 0; k < 4; ++k) constantColour = constantColour && v0->c[k] == v1->c[k] && v0->c[k] == v2->c[k];
    Gradient gc[4];
    for (int k = 0; k < 4; ++k) gc[k] = gradient(v0->c[k], v1->c[k], v2->c[k]);

    const int width = target_->width, height = target_->height;
    const Edge longEdge = makeEdge(v0->x, v0->y, v2->x, v2->y);
    const Edge upperEdge = makeEdge(v0->x, v0->y, v1->x, v1->y);
    const Edge lowerEdge = makeEdge(v1->x, v1->y, v2->x, v2->y);
    const int yStart = std::max(0, ceilToInt(std::max(v0->y - 0.5f, -1.0f)));
    const int yEnd = std::min(height, ceilToInt(std::min(v2->y - 0.5f, float(height))));

    const bool eraser = texture && constantColour && blend == BlendFunc::eraser();
    const bool alphaOnly = mask_.a && !mask_.r && !mask_.g && !mask_.b;
    if (eraser && alphaOnly && batching_ && clearRuns_.size() != size_t(height))
        clearRuns_.assign(size_t(height), {0, 0});
    const bool sourceOver = blend == BlendFunc::alphaNonPremultiplied();
    const int texW = texture ? texture->width : 1, texH = texture ? texture->height : 1;
    const uint8_t* texels = texture ? texture->pixels.data() : nullptr;
    const uint32_t constAlpha = uint32_t(v0->c[3] + 0.5f);
    // An even colour is the same for every pixel; full white leaves the texels as they are
    // (a sprite's usual case: the floor task's dirt is a million of them).
    uint32_t constColour[4] = {255, 255, 255, 255};
    if (constantColour)
        for (int k = 0; k < 4; ++k) constColour[k] = uint32_t(v0->c[k] + 0.5f);
    const bool plainTexels = texels && constantColour && constColour[0] == 255 && constColour[1] == 255 &&
        constColour[2] == 255 && constColour[3] == 255;
    changed_ = true;

    const int64_t du = toFixed16(gu.dx), dv = toFixed16(gv.dx); // texel steps along a row
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = float(y) + 0.5f;
        const float xa = longEdge.xAt(yc);
        const float xb = yc < v1->y ? upperEdge.xAt(yc) : lowerEdge.xAt(yc);
        const float left = std::min(xa, xb), right = std::max(xa, xb);
        const int xs = std::max(0, ceilToInt(std::max(left - 0.5f, -1.0f)));
        const int xe = std::min(width, ceilToInt(std::min(right - 0.5f, float(width))));
        if (xs >= xe) continue;
        std::pair<int, int>* clearRun = eraser && alphaOnly && batching_ ? &clearRuns_[size_t(y)] : nullptr;
        if (clearRun && clearRun->first <= xs && clearRun->second >= xe) continue; // all clear already
        uint8_t* row = target_->at(0, y);
        const float xc = float(xs) + 0.5f;

        // Texel coordinates in 16.16 fixed point, stepped along the span.
        int64_t u = toFixed16(gu.at(xc, yc));
        int64_t v = toFixed16(gv.at(xc, yc));
        auto texel = [&](int64_t uu, int64_t vv) {
            int tx = int(std::clamp<int64_t>(uu >> 16, 0, texW - 1));
            int ty = int(std::clamp<int64_t>(vv >> 16, 0, texH - 1));
            return texels + (size_t(ty) * texW + tx) * 4;
        };

        if (eraser) {
            eraseSpan(row, xs, xe, u, v, du, dv, *texture, constAlpha, mask_, repeat, clearRun);
            continue;
        }

        for (int x = xs; x < xe; ++x, u += du, v += dv) {
            uint32_t src[4];
            const uint8_t* t = texels ? texel(u, v) : nullptr;
            if (plainTexels) {
                for (int k = 0; k < 4; ++k) src[k] = t[k];
            } else {
                const float px = float(x) + 0.5f;
                for (int k = 0; k < 4; ++k) {
                    const uint32_t ci =
                        constantColour ? constColour[k] : uint32_t(std::clamp(gc[k].at(px, yc), 0.0f, 255.0f) + 0.5f);
                    src[k] = t ? div255(t[k] * ci) : ci;
                }
            }
            uint8_t* d = row + size_t(x) * 4;
            uint32_t out[4];
            if (sourceOver) {
                const uint32_t sa = src[3];
                if (sa == 0) continue;
                const uint32_t da = d[3];
                if (da == 0 || sa == 255) { // what the blend below gives then, without its divisions
                    if (mask_.r) d[0] = uint8_t(src[0]);
                    if (mask_.g) d[1] = uint8_t(src[1]);
                    if (mask_.b) d[2] = uint8_t(src[2]);
                    if (mask_.a) d[3] = uint8_t(src[3]);
                    continue;
                }
                const uint32_t rest = div255(da * (255 - sa)); // destination's share of coverage
                const uint32_t oa = sa + rest;
                for (int k = 0; k < 3; ++k) {
                    if (da == 255 || sa == 255) out[k] = div255(src[k] * sa + d[k] * (255 - sa));
                    else out[k] = (src[k] * sa + d[k] * rest + oa / 2) / oa;
                }
                out[3] = std::min<uint32_t>(oa, 255);
            } else {
                for (int k = 0; k < 4; ++k) {
                    uint32_t fs = blendFactor(blend.src, src, d, k);
                    uint32_t fd = blendFactor(blend.dst, src, d, k);
                    out[k] = std::min<uint32_t>(255, div255(src[k] * fs) + div255(d[k] * fd));
                }
            }
            if (mask_.r) d[0] = uint8_t(out[0]);
            if (mask_.g) d[1] = uint8_t(out[1]);
            if (mask_.b) d[2] = uint8_t(out[2]);
            if (mask_.a) d[3] = uint8_t(out[3]);
        }
    }
}

} // namespace wf
