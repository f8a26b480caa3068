// The CPU rasteriser. Triangles are scanned row by row over pixel centres
// with a top-left rule (a pixel on an edge shared by two triangles belongs to
// exactly one of them, so a quad's diagonal is never blended twice); texture
// coordinates and colours are interpolated affinely; texels are sampled
// nearest. The eraser (zero, one minus source alpha) has its own tight span
// loop: the floor-cleaning task stamps the brush a thousand times in one
// touch event, and every skipped texel and every already clear pixel counts.
#include "engine/media/canvas_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace wf {

namespace {

// Rounded x / 255 for x in [0, 65535].
inline uint32_t div255(uint32_t x) {
    // Replaces the division by shifts: 255 * 128 = 32640 becomes 32768 after the bias, then (32768
    // + 128) >> 8 = 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint8_t toByte(float channel) {
    // Written as a negated test so that NaN also ends up as 0 and never reaches the cast.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return uint8_t(channel * 255.0f + 0.5f);
}

// Factors are on a 0..255 scale where 255 means one, so the caller multiplies and then applies
// div255. Colour factors look at the channel being blended, alpha factors at index 3 for all four
// channels.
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
    // A horizontal edge gets slope 0 to avoid dividing by zero. Its slope has no effect on the
    // fill, because no pixel centre lies between its two equal ends.
    return {ax, ay, dy != 0.0f ? (bx - ax) / dy : 0.0f};
}

// Per-pixel gradients of one interpolated quantity over the triangle.
struct Gradient {
    float atOrigin = 0.0f, dx = 0.0f, dy = 0.0f;  // value at pixel (0, 0), change per pixel
    float at(float x, float y) const { return atOrigin + dx * x + dy * y; }
};

} // namespace

struct CanvasRasterizer::PixelVertex {
    float x, y;         // pixels, y down
    float u, v;         // texels
    float c[4];         // colour 0..255
};

// A change not yet fetched with takeChanged() stays pending when the target is switched.
void CanvasRasterizer::setTarget(Image* target, const Vec2& origin) {
    target_ = target;
    origin_ = origin;
}

void CanvasRasterizer::clear(const Color4F& color) {
    if (!target_ || target_->empty()) return;
    const uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    uint8_t* p = target_->pixels.data();
    size_t count = size_t(target_->width) * target_->height;
    for (size_t i = 0; i < count; ++i, p += 4) std::copy(rgba, rgba + 4, p);
    changed_ = true;
}

// Reading resets the flag, so a second call without drawing in between returns false.
bool CanvasRasterizer::takeChanged() {
    bool changed = changed_;
    changed_ = false;
    return changed;
}

// Turns world vertices into pixel and texel units once per index, then hands over one triangle at
// a time. Without a texture the size counts as 1 x 1 and the vertex colour alone is drawn.
void CanvasRasterizer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                     int indexCount, const BlendFunc& blend) {
    if (!target_ || target_->empty() || !vertices || !indices || vertexCount <= 0) return;
    const Image* image = texture ? &texture->getImage() : nullptr;
    // Texel reads are clamped to width and height but not checked against the buffer, so the
    // buffer must really hold that many pixels.
    if (image && (image->empty() || image->pixels.size() < size_t(image->width) * image->height * 4)) return;
    // With every channel masked nothing could be written, so this returns before the target is
    // marked as changed.
    if (!mask_.r && !mask_.g && !mask_.b && !mask_.a) return;

    const float height = float(target_->height);
    const float texW = image ? float(image->width) : 1.0f;
    const float texH = image ? float(image->height) : 1.0f;
    auto toPixel = [&](const Vertex& in) {
        PixelVertex out;
        out.x = in.position.x - origin_.x;
        // World y grows upwards and rows grow downwards: with height 100 and origin 0, y = 100
        // maps to the top edge 0 and y = 0 to the bottom edge 100.
        out.y = height - (in.position.y - origin_.y);
        out.u = in.texCoord.x * texW;
        out.v = in.texCoord.y * texH;
        out.c[0] = std::clamp(in.color.r, 0.0f, 1.0f) * 255.0f;
        out.c[1] = std::clamp(in.color.g, 0.0f, 1.0f) * 255.0f;
        out.c[2] = std::clamp(in.color.b, 0.0f, 1.0f) * 255.0f;
        out.c[3] = std::clamp(in.color.a, 0.0f, 1.0f) * 255.0f;
        return out;
    };
    // One or two indices left over at the end are ignored, and a triangle with an index out of
    // range is skipped while the others are still drawn.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        PixelVertex p0 = toPixel(vertices[indices[i]]);
        PixelVertex p1 = toPixel(vertices[indices[i + 1]]);
        PixelVertex p2 = toPixel(vertices[indices[i + 2]]);
        drawTriangle(image, &p0, &p1, &p2, blend);
    }
}

void CanvasRasterizer::drawTriangle(const Image* texture, const PixelVertex* v0, const PixelVertex* v1,
                                    const PixelVertex* v2, const BlendFunc& blend) {
    // Sorting by (y, x) gives both triangles of a shared edge the same edge
    // equation, bit for bit, which is what makes the fill rule hold.
    auto above = [](const PixelVertex* a, const PixelVertex* b) { return a->y < b->y || (a->y == b->y && a->x < b->x); };
    // Three compare-and-swap steps sort the corners into top, middle and bottom. Only the local
    // pointers move, and either winding is accepted.
    if (above(v1, v0)) std::swap(v0, v1);
    if (above(v2, v1)) std::swap(v1, v2);
    if (above(v1, v0)) std::swap(v0, v1);

    const float d1x = v1->x - v0->x, d1y = v1->y - v0->y;
    const float d2x = v2->x - v0->x, d2y = v2->y - v0->y;
    const float det = d1x * d2y - d2x * d1y;
    // det is twice the signed area. Slivers near zero would blow up the gradients that divide by
    // it, and the negated comparison also drops NaN.
    if (!(std::fabs(det) > 1e-6f) || !std::isfinite(det)) return;

    // Solves for the plane through the three corner values. With corners (0,0), (10,0), (0,10) and
    // values 0, 20, 0, det is 100, dx is 20 * 10 / 100 = 2 and dy is 0.
    auto gradient = [&](float a0, float a1, float a2) {
        Gradient g;
        g.dx = ((a1 - a0) * d2y - (a2 - a0) * d1y) / det;
        g.dy = ((a2 - a0) * d1x - (a1 - a0) * d2x) / det;
        g.atOrigin = a0 - g.dx * v0->x - g.dy * v0->y;
        return g;
    };
    const Gradient gu = gradient(v0->u, v1->u, v2->u);
    const Gradient gv = gradient(v0->v, v1->v, v2->v);
    // Equal corner colours let the loops skip interpolation, and they are a condition for the
    // eraser loop, which uses a single alpha for the whole triangle.
    bool constantColour = true;
    for (int k = 0; k < 4; ++k)
        constantColour = constantColour && v0->c[k] == v1->c[k] && v0->c[k] == v2->c[k];
    Gradient gc[4];
    for (int k = 0; k < 4; ++k) gc[k] = gradient(v0->c[k], v1->c[k], v2->c[k]);

    const int width = target_->width, height = target_->height;
    const Edge longEdge = makeEdge(v0->x, v0->y, v2->x, v2->y);
    const Edge upperEdge = makeEdge(v0->x, v0->y, v1->x, v1->y);
    const Edge lowerEdge = makeEdge(v1->x, v1->y, v2->x, v2->y);
    // A row belongs to the triangle when its centre is at or below the top and strictly above the
    // bottom. From y 2.5 to 5.5 that gives rows 2, 3 and 4; row 5, centred on 5.5, is left to the
    // triangle beneath.
    const int yStart = std::max(0, int(std::ceil(std::max(v0->y - 0.5f, -1.0f))));
    const int yEnd = std::min(height, int(std::ceil(std::min(v2->y - 0.5f, float(height)))));

    // An erasing draw without a texture or with varying colours takes the general loop, where
    // blendFactor supplies the same factors.
    const bool eraser = texture && constantColour && blend == BlendFunc::eraser();
    const bool sourceOver = blend == BlendFunc::alphaNonPremultiplied();
    const int texW = texture ? texture->width : 1, texH = texture ? texture->height : 1;
    const uint8_t* texels = texture ? texture->pixels.data() : nullptr;
    const uint32_t constAlpha = uint32_t(v0->c[3] + 0.5f);
    const bool writeColour = mask_.r || mask_.g || mask_.b;
    // Set after the degenerate triangles have returned, so those alone do not cause a change to be
    // reported.
    changed_ = true;

    for (int y = yStart; y < yEnd; ++y) {
        const float yc = float(y) + 0.5f;
        const float xa = longEdge.xAt(yc);
        // The long edge spans all rows; the other side switches from the upper to the lower edge
        // at the middle corner. Which of the two is on the left depends on the triangle, hence the
        // min and max below.
        const float xb = yc < v1->y ? upperEdge.xAt(yc) : lowerEdge.xAt(yc);
        const float left = std::min(xa, xb), right = std::max(xa, xb);
        // Same centre rule as for rows, left inclusive and right exclusive: a span from 3.0 to 6.0
        // covers pixels 3 to 5, and a neighbour starting at 6.0 begins with pixel 6, so there is
        // neither gap nor overlap.
        const int xs = std::max(0, int(std::ceil(std::max(left - 0.5f, -1.0f))));
        const int xe = std::min(width, int(std::ceil(std::min(right - 0.5f, float(width)))));
        if (xs >= xe) continue;
        uint8_t* row = target_->at(0, y);
        const float xc = float(xs) + 0.5f;

        // Texel coordinates in 16.16 fixed point, stepped along the span.
        int64_t u = int64_t(std::llround(double(gu.at(xc, yc)) * 65536.0));
        int64_t v = int64_t(std::llround(double(gv.at(xc, yc)) * 65536.0));
        const int64_t du = int64_t(std::llround(double(gu.dx) * 65536.0));
        const int64_t dv = int64_t(std::llround(double(gv.dx) * 65536.0));
        auto texel = [&](int64_t uu, int64_t vv) {
            // The shift rounds towards minus infinity, so -0.25 becomes texel -1 and is clamped to
            // 0. Coordinates outside the picture repeat its border texels instead of wrapping.
            int tx = int(std::clamp<int64_t>(uu >> 16, 0, texW - 1));
            int ty = int(std::clamp<int64_t>(vv >> 16, 0, texH - 1));
            return texels + (size_t(ty) * texW + tx) * 4;
        };

        if (eraser) {
            // u and v advance in the loop header, so the continue statements below still step to
            // the next texel.
            for (int x = xs; x < xe; ++x, u += du, v += dv) {
                uint32_t s = texel(u, v)[3];
                if (s == 0) continue;
                uint8_t* d = row + size_t(x) * 4;
                // Scaling an alpha of 0 leaves 0, so the pixel can be skipped, but only while
                // colour is masked off; otherwise its colour still has to be scaled.
                if (d[3] == 0 && !writeColour) continue;
                if (constAlpha != 255) s = div255(s * constAlpha);
                // The share that survives comes from the source alone, so the order of the channel
                // writes does not matter. With s = 128, keep is 127: an alpha of 255 drops to 127,
                // and a second pass brings it to 63.
                const uint32_t keep = 255 - s;
                if (mask_.a) d[3] = uint8_t(div255(d[3] * keep));
                if (mask_.r) d[0] = uint8_t(div255(d[0] * keep));
                if (mask_.g) d[1] = uint8_t(div255(d[1] * keep));
                if (mask_.b) d[2] = uint8_t(div255(d[2] * keep));
            }
            continue;
        }

        for (int x = xs; x < xe; ++x, u += du, v += dv) {
            const float px = float(x) + 0.5f;
            uint32_t src[4];
            const uint8_t* t = texels ? texel(u, v) : nullptr;
            for (int k = 0; k < 4; ++k) {
                // The clamp catches interpolated values that rounding pushes slightly outside the
                // range, which would otherwise break the conversion to unsigned.
                float c = constantColour ? v0->c[k] : std::clamp(gc[k].at(px, yc), 0.0f, 255.0f);
                uint32_t ci = uint32_t(c + 0.5f);
                src[k] = t ? div255(t[k] * ci) : ci;
            }
            uint8_t* d = row + size_t(x) * 4;
            uint32_t out[4];
            if (sourceOver) {
                const uint32_t sa = src[3];
                // Besides saving work, this keeps oa above 0 for the division below.
                if (sa == 0) continue;
                const uint32_t da = d[3];
                const uint32_t rest = div255(da * (255 - sa));  // destination's share of coverage
                const uint32_t oa = sa + rest;
                for (int k = 0; k < 3; ++k) {
                    // If either side is opaque the result is opaque and a plain mix is enough.
                    // Otherwise the weighted sum is divided by the combined alpha to stay
                    // straight: with both alphas 128, rest is 64 and oa 192, so source 255 over 0
                    // gives (32640 + 96) / 192 = 170. Over a clear pixel rest is 0 and the source
                    // colour comes out unchanged.
                    if (da == 255 || sa == 255)
                        out[k] = div255(src[k] * sa + d[k] * (255 - sa));
                    else
                        out[k] = (src[k] * sa + d[k] * rest + oa / 2) / oa;
                }
                out[3] = std::min<uint32_t>(oa, 255);
            } else {
                for (int k = 0; k < 4; ++k) {
                    uint32_t fs = blendFactor(blend.src, src, d, k);
                    uint32_t fd = blendFactor(blend.dst, src, d, k);
                    // Each product is rounded by itself and the sum is capped, so with both
                    // factors One, 200 + 100 gives 255 instead of wrapping to 44.
                    out[k] = std::min<uint32_t>(255, div255(src[k] * fs) + div255(d[k] * fd));
                }
            }
            // The mask applies only to the writes: a masked channel has still taken part in the
            // blend, for example the canvas alpha while only colour is drawn.
            if (mask_.r) d[0] = uint8_t(out[0]);
            if (mask_.g) d[1] = uint8_t(out[1]);
            if (mask_.b) d[2] = uint8_t(out[2]);
            if (mask_.a) d[3] = uint8_t(out[3]);
        }
    }
}

} // namespace wf
