// Render textures and snapshots. The canvas is the pixel store of the
// texture its sprite shows; drawing writes into it directly and end() (or a
// clear) marks the texture dirty, so the renderer uploads it when the sprite
// is next drawn: once per frame at most, and only after a change.
#include "engine/canvas/render_texture.h"

#include "engine/base/log.h"
#include "engine/canvas/png_encoder.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// Visits `node` as its parent would, so that it lands where it sits in the
// world, or in `space` when one is given.
void visitWithWorldTransform(Node* node, Renderer* renderer, const Node* space = nullptr) {
    DrawContext context;
    context.renderer = renderer;
    if (Node* parent = node->getParent()) context.toWorld = parent->getNodeToWorldTransform();
    if (space) context.toWorld = context.toWorld.then(space->getWorldToNodeTransform());
    node->visit(context);
}

// A fully transparent canvas of w x h pixels, or an empty image (and a log line) for a size no canvas has.
Image transparentCanvas(int width, int height, const char* what) {
    Image image;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log("%s: refusing a canvas of %d x %d", what, width, height);
        return image;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * height * 4, 0);
    return image;
}

} // namespace

class RenderTexture::CanvasRenderer : public CanvasRasterizer {};

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() { delete canvasRenderer_; }

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (texture->init(width, height)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

bool RenderTexture::init(int width, int height) {
    if (!Node::init()) return false;
    Image image = transparentCanvas(width, height, "RenderTexture");
    if (image.empty()) return false;
    Texture* texture = Texture::create(std::move(image), "");
    sprite_ = Sprite::createWithTexture(texture);
    if (!sprite_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(float(width), float(height)));
    sprite_->setPosition(float(width) * 0.5f, float(height) * 0.5f);
    addChild(sprite_);
    canvasRenderer_ = new CanvasRenderer();
    return true;
}

Image& RenderTexture::canvas() {
    // Reading through the texture's const view keeps the dirty flag for real changes.
    return const_cast<Image&>(sprite_->getTexture()->getImage());
}

const Image& RenderTexture::canvas() const { return sprite_->getTexture()->getImage(); }

void RenderTexture::begin() {
    canvasRenderer_->setTarget(&canvas(), origin_);
    canvasRenderer_->beginBatch();
    drawing_ = true;
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    canvasRenderer_->setColorMask(mask_);
    visitWithWorldTransform(node, canvasRenderer_, space_);
    if (!wasDrawing) end();
}

void RenderTexture::end() {
    canvasRenderer_->endBatch();
    drawing_ = false;
    if (canvasRenderer_->takeChanged()) sprite_->getTexture()->markDirty();
}

void RenderTexture::clear(const Color4F& color) {
    if (!drawing_) canvasRenderer_->setTarget(&canvas(), origin_);
    canvasRenderer_->clear(color);
    if (!drawing_) end();
}

bool RenderTexture::saveToFile(const std::string& file) const { return writePng(canvas(), file); }

bool saveSnapshot(Node* node, int width, int height, const Vec2& centre, const std::string& path) {
    Image image = transparentCanvas(width, height, "Snapshot");
    if (!node || image.empty()) return false;
    CanvasRasterizer rasterizer;
    rasterizer.setTarget(&image, Vec2(centre.x - float(width) * 0.5f, centre.y - float(height) * 0.5f));
    visitWithWorldTransform(node, &rasterizer);
    return writePng(image, path);
}

} // namespace wf
