// Render textures: a CPU canvas of a given size shown as a sprite. Begin, draw
// nodes with their transforms, end; clear to a colour. Blending is done per pixel
// on the CPU, so window and headless give the same pixels; the canvas is
// uploaded to its texture at most once per frame, only when it changed.
//
// Coordinates: a node drawn into the canvas is placed by its world transform,
// with the canvas' bottom-left corner at world (0, 0) unless setOrigin says otherwise;
// one pixel per design unit. setDrawingSpace makes that a node's coordinates
// instead: a canvas inside a scaled or shifted layer draws what lies in that
// layer, and the layer's scale and shift apply once, when the canvas is shown. The node itself is centred on its position
// (anchor (0.5, 0.5), content size = canvas size), like the sprite it shows.
#pragma once

#include <string>

#include "engine/canvas/canvas_rasterizer.h"
#include "engine/scene/sprite.h"

namespace wf {

class RenderTexture : public Node {
public:
    // A transparent canvas; nullptr (and a log line) for a size no canvas can
    // have: not above 0, or above 8192.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool init(int width, int height);

    // Drawing between begin() and end() goes into the canvas; eraser stamps are
    // applied at end() (see CanvasRasterizer::beginBatch).
    void begin();
    // Draws `node` (and its visible children) into the canvas with its world transform.
    void drawNode(Node* node);
    void end();
    void clear(const Color4F& color);
    // Which channels drawing may change (the eraser uses alpha only).
    void setColorMask(const ColorMask& mask) { mask_ = mask; }
    // Point (of the drawing space) that maps to the canvas' bottom-left pixel corner.
    void setOrigin(const Vec2& worldOrigin) { origin_ = worldOrigin; }
    // Nodes are drawn by their transform into `space`'s coordinates (nullptr,
    // the default: the world). The canvas holds no reference: `space` must
    // outlive the drawing, as the canvas' own parent does.
    void setDrawingSpace(Node* space) { space_ = space; }

    // The sprite that shows the canvas (a child of this node, centred on it).
    Sprite* getSprite() const { return sprite_; }
    // The canvas pixels (RGBA, rows from the top). Writing them directly is not
    // seen by the screen until getSprite()->getTexture()->markDirty().
    Image& canvas();
    const Image& canvas() const;
    // Saves the canvas as PNG with alpha, upright. Relative names go to the writable folder.
    bool saveToFile(const std::string& file) const;

    const char* kindName() const override { return "RenderTexture"; }

private:
    RenderTexture();
    class CanvasRenderer;
    CanvasRenderer* canvasRenderer_ = nullptr;
    Sprite* sprite_ = nullptr;
    ColorMask mask_;
    Vec2 origin_;
    Node* space_ = nullptr;
    bool drawing_ = false;
};

// Draws `node` with its visible children into an offscreen canvas of
// width x height design units whose centre is at world point `centre`, and saves it
// as PNG with alpha, upright. Returns false when the file cannot be written.
bool saveSnapshot(Node* node, int width, int height, const Vec2& centre, const std::string& path);

} // namespace wf
