// Layers and colour layers. A layer covers the design space; its position is
// its bottom-left corner and its anchor only the pivot of scale and rotation.
#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace wf {

namespace {
// Below 1.5 of 255 a fill of any colour changes a channel by less than 1.5 steps of 255
// (the renderers' rounding makes that 2 at most).
constexpr float kFaintestVisibleFill = 1.5f / 255.0f;
} // namespace

// The layer comes back autoreleased, so the caller must retain it or add it to a parent before the
// frame's pool is drained. A failed init deletes it at once and returns null.
Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0, 0));
    // The design size is read once, here; changing it later does not go through this line again.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Layer::init sets the full design size first, so the requested size has to follow it. The
// colour's alpha is kept apart as the node's opacity, which draw() combines with the parent's.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    color_ = Color3B{color.r, color.g, color.b};
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(const DrawContext& context) {
    if (!context.renderer || contentSize_.width <= 0.0f || contentSize_.height <= 0.0f) return;
    const float alpha = context.parentOpacity * float(opacity_) / 255.0f;
    // A fill this faint moves a channel by a step or two of 255 at most (the map's building
    // has one, black at 1 of 255, as tall as all its storeys), yet blending it costs as
    // much as any fill of the window: what cannot be seen is not drawn.
    if (alpha < kFaintestVisibleFill) return;
    const Color4F fill{float(color_.r) / 255.0f, float(color_.g) / 255.0f, float(color_.b) / 255.0f, alpha};
    const float w = contentSize_.width, h = contentSize_.height;
    const AffineTransform& m = context.toWorld;
    Vertex quad[4] = {
        {m.apply({0, 0}), {0, 1}, fill},
        {m.apply({w, 0}), {1, 1}, fill},
        {m.apply({w, h}), {1, 0}, fill},
        {m.apply({0, h}), {0, 0}, fill},
    };
    static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    context.renderer->drawTriangles(nullptr, quad, 4, kIndices, 6, BlendFunc::alphaNonPremultiplied());
}

} // namespace wf
