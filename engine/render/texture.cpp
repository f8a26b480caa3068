// Textures and the texture cache. Every live texture is registered so that a
// lost graphics context (the phone recreates it) or the renderer's shutdown
// can drop every renderer copy, cached or not (labels and render textures own
// theirs).
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/picture_prefetch.h"

namespace wf {

namespace {

// Holds plain pointers and no references, so being listed here keeps no texture alive.
// Texture::create adds each one and the destructor takes it out, which keeps dangling pointers out
// of the set.
std::unordered_set<Texture*>& everyTexture() {
    static std::unordered_set<Texture*> set;
    return set;
}

// The cache owns one reference to each picture. A reference count of 1 therefore means that
// nothing but the cache holds it, and the functions below use this to tell used pictures from idle
// ones.
std::unordered_map<std::string, RefPtr<Texture>>& cache() {
    static std::unordered_map<std::string, RefPtr<Texture>> map;
    return map;
}

// Pictures that stay cached while no scene uses them.
std::unordered_set<std::string>& keptBetweenScenes() {
    static std::unordered_set<std::string> names;
    return names;
}

// Pictures that only covered sprites show.
std::unordered_set<std::string>& coveredPictures() {
    static std::unordered_set<std::string> names;
    return names;
}

} // namespace

// The texture comes back autoreleased, so a caller that wants to keep it must take its own
// reference. Design size and pixel size start out equal.
Texture* Texture::create(Image image, const std::string& name) {
    Texture* texture = new Texture();
    texture->width_ = texture->pixelWidth_ = image.width;
    texture->height_ = texture->pixelHeight_ = image.height;
    texture->pixels_ = PicturePixels(std::move(image));
    texture->name_ = name;
    everyTexture().insert(texture);
    texture->autorelease();
    return texture;
}

// Goes through create with an empty image for the registering and autoreleasing, then replaces the
// zero sizes that left behind. The job may be null, as it is for covered pictures.
Texture* Texture::createDecoding(int width, int height, int pixelWidth, int pixelHeight, const std::string& name,
                                 std::shared_ptr<PictureJob> job) {
    Texture* texture = create(Image(), name);
    texture->width_ = width;
    texture->height_ = height;
    texture->pixelWidth_ = pixelWidth;
    texture->pixelHeight_ = pixelHeight;
    texture->pixels_ = PicturePixels(std::move(job), pixelWidth, pixelHeight);
    return texture;
}

bool Texture::isClearIn(int x, int y, int width, int height) const {
    if (width_ <= 0 || height_ <= 0) return false;
    if (pixelWidth_ == width_ && pixelHeight_ == height_) return isClearInTexels(x, y, width, height);
    // every texel the rectangle touches
    const double sx = double(pixelWidth_) / width_, sy = double(pixelHeight_) / height_;
    // The near edges round down and the far edges up. With 50 texels across 100 design units, x =
    // 3 and width = 3 cover 1.5 to 3, so texels 1 and 2 are tested. The max below keeps at least
    // one texel when the rectangle has no width or height.
    const int x0 = int(std::floor(x * sx)), y0 = int(std::floor(y * sy));
    const int x1 = int(std::ceil((x + width) * sx)), y1 = int(std::ceil((y + height) * sy));
    return isClearInTexels(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
}

// The result is in design units. On false the four outputs are left as they were.
bool Texture::seeThroughBounds(int& x, int& y, int& width, int& height) const {
    int tx = 0, ty = 0, tw = 0, th = 0;
    if (!pixels_.alphaMap().seeThroughBounds(tx, ty, tw, th)) return false;
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) return false;
    // widened outwards to whole design units: what lies outside stays opaque
    const double sx = double(width_) / pixelWidth_, sy = double(height_) / pixelHeight_;
    x = int(std::floor(tx * sx));
    y = int(std::floor(ty * sy));
    // The width is taken from the rounded right edge, not from tw alone. At a scale of 1.5, tx = 3
    // and tw = 4 span 4.5 to 10.5, giving x = 4 and width 7; scaling tw alone would give 6 and
    // stop short of the edge.
    width = int(std::ceil((tx + tw) * sx)) - x;
    height = int(std::ceil((ty + th) * sy)) - y;
    return true;
}

Texture::~Texture() {
    setRendererHandle(nullptr, nullptr);
    everyTexture().erase(this);
}

// Takes over the handle together with the function that frees it, and frees the previous one
// first. Only a real handle ends the wait for a draw; passing null leaves that flag alone.
void Texture::setRendererHandle(void* handle, void (*destroy)(void*)) {
    if (handle_ && destroyHandle_) destroyHandle_(handle_);
    handle_ = handle;
    destroyHandle_ = destroy;
    if (handle) waitsForDraw_ = false;
    markDirty();
}

// The flag keeps the texture out of both texturesAwaitingCopy and texturesAwaitingPixels, so
// neither list brings back what was just let go.
void Texture::dropCopyUntilDrawn() {
    setRendererHandle(nullptr, nullptr);
    pixels_.letGo();
    waitsForDraw_ = true;
}

Texture* TextureCache::startDecoding(const std::string& file, std::vector<uint8_t>& bytes) {
    int pixelWidth = 0, pixelHeight = 0;
    // A damaged file is left to addImage's plain load, which logs it and gives no texture.
    if (!readPngSize(bytes, pixelWidth, pixelHeight) || !pngChunksIntact(bytes)) return nullptr;
    int width = 0, height = 0;
    readPngDesignSize(bytes, file, pixelWidth, pixelHeight, width, height);
    // The size now, the pixels from the decoding pool; none for a picture only covered
    // sprites show, whose pixels stay let go until something draws it.
    const bool covered = isCovered(file);
    Texture* texture = Texture::createDecoding(width, height, pixelWidth, pixelHeight, file,
                                               covered ? nullptr : PictureDecoder::submit(std::move(bytes)));
    // This has to follow createDecoding, which replaces pixels_ as a whole and would lose a file
    // set earlier.
    texture->pixels_.setFile(file, pixelWidth, pixelHeight);
    if (covered) texture->dropCopyUntilDrawn();
    cache()[file] = texture;
    return texture;
}

// The lookup is reported before the cache is checked, so hits are counted too. A failed load is
// not cached, and the next call tries the file again.
Texture* TextureCache::addImage(const std::string& file) {
    PicturePrefetch::pictureLookedUp(file);
    if (Texture* cached = getTextureForKey(file)) return cached;
    if (file.empty()) return nullptr;
    auto bytes = Files::readBytes(file);
    if (bytes)
        if (Texture* texture = startDecoding(file, *bytes)) return texture;
    Image image = Image::load(file); // other formats, or none: logs what went wrong
    if (image.empty()) return nullptr;
    Texture* texture = Texture::create(std::move(image), file);
    texture->pixels_.setFile(file, texture->pixelWidth_, texture->pixelHeight_);
    cache()[file] = texture;
    return texture;
}

// Only pictures startDecoding accepts are begun here; for the rest nothing is cached and the work
// is left to addImage.
void TextureCache::prefetchImage(const std::string& file) {
    if (file.empty() || getTextureForKey(file)) return;
    if (auto bytes = Files::readBytes(file)) startDecoding(file, *bytes);
}

Texture* TextureCache::getTextureForKey(const std::string& file) {
    auto it = cache().find(file);
    return it == cache().end() ? nullptr : it->second.get();
}

// Only the cache's references go. A texture held elsewhere lives on, still registered, and a later
// addImage of the same name makes a second one.
void TextureCache::removeAllTextures() {
    cache().clear();
    PicturePixels::forgetUndecodable();
    keptBetweenScenes().clear(); // the covered pictures stay noted: what a screen draws under cover does not change
}

std::vector<Texture*> TextureCache::texturesCopied() {
    std::vector<Texture*> copied;
    for (auto& [name, texture] : cache())
        if (texture->getRendererHandle() && !texture->isDirty()) copied.push_back(texture.get());
    return copied;
}

std::vector<Texture*> TextureCache::texturesAwaitingCopy() {
    std::vector<Texture*> waiting;
    for (auto& [name, texture] : cache())
        if ((!texture->getRendererHandle() || texture->isDirty()) && texture->pixelsReady() &&
            !texture->decodeFailed() && !texture->waitsForDraw() && texture->getReferenceCount() > 1)
            waiting.push_back(texture.get());
    return waiting;
}

// The limit counts 4 bytes a pixel, so 1024 x 512 needs 2097152. The smallest pictures come first.
std::vector<Texture*> TextureCache::texturesAwaitingPixels(size_t maxBytes) {
    std::vector<Texture*> waiting;
    for (auto& [name, texture] : cache())
        if (!texture->pixelsReady() && !texture->waitsForDraw() && texture->getReferenceCount() > 1 &&
            size_t(texture->getPixelWidth()) * texture->getPixelHeight() * 4 <= maxBytes)
            waiting.push_back(texture.get());
    std::sort(waiting.begin(), waiting.end(), [](const Texture* a, const Texture* b) {
        return a->getPixelWidth() * a->getPixelHeight() < b->getPixelWidth() * b->getPixelHeight();
    });
    return waiting;
}

void TextureCache::removeUnusedTextures() {
    auto& map = cache();
    for (auto it = map.begin(); it != map.end();) {
        // erase returns the next entry, so the iterator advances by itself only when the picture
        // stays.
        if (it->second->getReferenceCount() == 1 && !isKeptBetweenScenes(it->first)) it = map.erase(it);
        else ++it;
    }
}

void TextureCache::keepBetweenScenes(const std::string& file) { keptBetweenScenes().insert(file); }

bool TextureCache::isKeptBetweenScenes(const std::string& file) { return keptBetweenScenes().count(file) > 0; }

// Read when a decode starts, so noting a picture already cached does not change its texture.
void TextureCache::noteCovered(const std::string& file) { coveredPictures().insert(file); }

bool TextureCache::isCovered(const std::string& file) { return coveredPictures().count(file) > 0; }

int TextureCache::cachedCount() { return int(cache().size()); }

std::vector<const Texture*> TextureCache::liveTextures() {
    return std::vector<const Texture*>(everyTexture().begin(), everyTexture().end());
}

// Only the renderer's copies go; the pixels and the set itself are untouched, so looping over it
// is sound.
void TextureCache::invalidateRendererCopies() {
    for (Texture* texture : everyTexture()) texture->setRendererHandle(nullptr, nullptr);
}

} // namespace wf
