// Textures and the texture cache. Every live texture is registered so that a
// lost graphics context (the phone recreates it) or the renderer's shutdown
// can drop every renderer copy, cached or not (labels and render textures own
// theirs).
#include "engine/render/texture.h"

#include <unordered_map>
#include <unordered_set>

namespace wf {

namespace {

std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> set;
    return set;
}

std::unordered_map<std::string, RefPtr<Texture>>& cache() {
    static std::unordered_map<std::string, RefPtr<Texture>> map;
    return map;
}

} // namespace

Texture* Texture::create(Image image, const std::string& name) {
    Texture* texture = new Texture();
    texture->image_ = std::move(image);
    texture->name_ = name;
    liveTextures().insert(texture);
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    setRendererHandle(nullptr, nullptr);
    liveTextures().erase(this);
}

void Texture::setRendererHandle(void* handle, void (*destroy)(void*)) {
    if (handle_ && destroyHandle_) destroyHandle_(handle_);
    handle_ = handle;
    destroyHandle_ = destroy;
    dirty_ = true;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) return cached;
    if (file.empty()) return nullptr;
    Image image = Image::load(file); // logs what went wrong
    if (image.empty()) return nullptr;
    Texture* texture = Texture::create(std::move(image), file);
    cache()[file] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& file) {
    auto it = cache().find(file);
    return it == cache().end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { cache().clear(); }

void TextureCache::invalidateRendererCopies() {
    for (Texture* texture : liveTextures()) texture->setRendererHandle(nullptr, nullptr);
}

} // namespace wf
