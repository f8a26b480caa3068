// The CPU rasteriser behind render textures and snapshots: it implements the
// Renderer interface on an Image, so any node can draw into a canvas exactly
// as it draws into the window. Pixels are decided by this code alone (nearest
// texel sampling, a top-left fill rule, integer blending), so window and
// headless runs give the same canvas byte for byte.
//
// The eraser (zero, one minus source alpha) rounds down, so every pass of a
// brush texel that is not clear lowers what is under it until it is gone: soft
// rims clean up with repeated strokes instead of leaving a faint halo.
//
// Blending: the standard blend (source alpha, one minus source alpha) is
// straight-alpha "source over" (the canvas keeps straight alpha, so a picture
// drawn into a clear canvas keeps its colours); every other pair applies its
// factors to colour and alpha alike, as the GL blend equation does.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace wf {

// Which channels drawing may change (the eraser writes alpha only).
struct ColorMask {
    bool r = true, g = true, b = true, a = true;
};

class CanvasRasterizer : public Renderer {
public:
    // Draws into `target` (not owned); world point `origin` maps to the target's
    // bottom-left pixel corner, one design unit per pixel.
    void setTarget(Image* target, const Vec2& origin);
    void setColorMask(const ColorMask& mask) { mask_ = mask; }
    // Fills the whole target (the colour mask does not apply).
    void clear(const Color4F& color);
    // True once a draw or clear changed the target since the last call.
    bool takeChanged();
    // Between these, eraser stamps are collected and applied at the end, and
    // identical ones (same picture, corners, colour, mask) back to back, in the
    // order they first came: the floor task stamps one point a thousand times in
    // a single touch event with a few hundred different turns. Other drawing, a
    // clear or endBatch() applies what was collected first.
    void beginBatch();
    void endBatch();

    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend) override;

private:
    struct PixelVertex;
    struct Stamp {
        RefPtr<Texture> texture;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        ColorMask mask;
        int repeat = 0;
    };
    void draw(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
              const BlendFunc& blend, int repeat);
    void drawTriangle(const Image* texture, const PixelVertex* v0, const PixelVertex* v1, const PixelVertex* v2,
                      const BlendFunc& blend, int repeat);
    void flushStamps();
    bool eraseQuad(const Image& brush, const PixelVertex* quad, int repeat);

    Image* target_ = nullptr;
    bool batching_ = false;
    std::vector<Stamp> stamps_;
    std::unordered_map<std::string, size_t> stampIndex_;
    // Per canvas row, a run [first, last) known to have alpha 0, which an alpha-only
    // eraser cannot change; only trusted within one batch.
    std::vector<std::pair<int, int>> clearRuns_;
    Vec2 origin_;
    ColorMask mask_;
    bool changed_ = false;
};

} // namespace wf
