// The CPU rasteriser behind render textures and snapshots: it implements the
// Renderer interface on an Image, so any node can draw into a canvas exactly
// as it draws into the window. Pixels are decided by this code alone (nearest
// texel sampling, a top-left fill rule, integer blending), so window and
// headless runs give the same canvas byte for byte.
//
// Blending: the standard blend (source alpha, one minus source alpha) is
// straight-alpha "source over" (the canvas keeps straight alpha, so a picture
// drawn into a clear canvas keeps its colours); every other pair applies its
// factors to colour and alpha alike, as the GL blend equation does.
#pragma once

#include <cstdint>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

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
    const ColorMask& colorMask() const { return mask_; }
    // Fills the whole target (the colour mask does not apply).
    void clear(const Color4F& color);
    // True once a draw or clear changed the target since the last call.
    bool takeChanged();

    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend) override;

private:
    struct PixelVertex;
    void drawTriangle(const Image* texture, const PixelVertex* v0, const PixelVertex* v1, const PixelVertex* v2,
                      const BlendFunc& blend);

    Image* target_ = nullptr;
    Vec2 origin_;
    ColorMask mask_;
    bool changed_ = false;
};

} // namespace wf
