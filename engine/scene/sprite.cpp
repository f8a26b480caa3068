// Sprites: a texture from the texture cache drawn as one quad (two textured
// triangles) under the node's full affine transform, with flip, colour and
// opacity times the parents' opacity.
#include "engine/scene/sprite.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// A picture that cannot be read is drawn as a plain square: loud enough to be seen and big
// enough for a finger, so the node keeps a box, a child can still touch it and a task built
// on it can still be finished.
constexpr int kStandInSize = 96;

Texture* standInTexture() {
    static RefPtr<Texture> texture;
    if (!texture) texture = RefPtr<Texture>(Texture::create(Image::standIn(kStandInSize, kStandInSize), ""));
    return texture.get();
}

// The picture of a file name, or the stand-in when it does not load. A name that failed is
// not tried again, so its failure is logged once (by the loader), not on every scene.
Texture* pictureOrStandIn(const std::string& file) {
    static std::unordered_set<std::string> missing;
    if (file.empty()) return nullptr;
    if (missing.count(file) == 0) {
        if (Texture* texture = TextureCache::addImage(file)) return texture;
        missing.insert(file);
    }
    return standInTexture();
}

} // namespace

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file); // a missing file still gives a sprite, showing the stand-in
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture);
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    Node::init();
    Texture* texture = pictureOrStandIn(file);
    if (texture) setTexture(texture); // no name: the sprite stays empty
    // The asked-for name, also over a stand-in (whose texture has a name of its own).
    fileName_ = file;
    return texture != nullptr;
}

bool Sprite::initWithTexture(Texture* texture) {
    Node::init();
    setTexture(texture);
    return texture != nullptr;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* texture = pictureOrStandIn(file);
    if (!texture) return false;
    setTexture(texture);
    fileName_ = file;
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = RefPtr<Texture>(texture);
    fileName_ = texture ? texture->getName() : std::string();
    float w = texture ? float(texture->getWidth()) : 0.0f;
    float h = texture ? float(texture->getHeight()) : 0.0f;
    textureRect_ = Rect(0, 0, w, h);
    setContentSize(Size(w, h));
}

const std::string& Sprite::getFileName() const { return fileName_; }

void Sprite::setCovered(bool covered) {
    covered_ = covered;
    if (!covered || !texture_ || texture_->getName().empty()) return;
    TextureCache::noteCovered(texture_->getName());
    texture_->dropCopyUntilDrawn();
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(const DrawContext& context) {
    if (covered_ || !context.renderer || !texture_ || contentSize_.width <= 0.0f || contentSize_.height <= 0.0f) return;
    const float texW = float(texture_->getWidth()), texH = float(texture_->getHeight());
    if (texW <= 0.0f || texH <= 0.0f) return;
    float u0 = textureRect_.origin.x / texW, u1 = (textureRect_.origin.x + textureRect_.size.width) / texW;
    float vTop = textureRect_.origin.y / texH, vBottom = (textureRect_.origin.y + textureRect_.size.height) / texH;
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(vTop, vBottom);

    const float alpha = context.parentOpacity * float(opacity_) / 255.0f;
    const Color4F tint{float(color_.r) / 255.0f, float(color_.g) / 255.0f, float(color_.b) / 255.0f, alpha};
    const float w = contentSize_.width, h = contentSize_.height;
    const AffineTransform& m = context.toWorld;
    // Bottom-left, bottom-right, top-right, top-left; texture rows run from the top down.
    Vertex quad[4] = {
        {m.apply({0, 0}), {u0, vBottom}, tint},
        {m.apply({w, 0}), {u1, vBottom}, tint},
        {m.apply({w, h}), {u1, vTop}, tint},
        {m.apply({0, h}), {u0, vTop}, tint},
    };
    // Cut along the top-left to bottom-right diagonal: SDL's software triangle filler
    // (headless runs) maps full-screen pictures cut the other way visibly wrong and
    // crashes on some flipped ones; this cut draws them right.
    static const uint16_t kIndices[6] = {0, 1, 3, 1, 2, 3};
    context.renderer->drawTriangles(texture_.get(), quad, 4, kIndices, 6, blend_);
}

void Sprite::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["file"] = fileName_;
}

} // namespace wf
