// A picture ready to draw: its size, its name and the renderer's copy, made on
// first use (in bands of rows across frames for a large one). Its CPU pixels
// live in a PicturePixels (picture_pixels.h): a picture from a file knows its
// size at once while its pixels may still be on their way from the decoder, and
// once the renderer has its copy they go (they are read again if asked for);
// pictures drawn into render textures keep them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/image.h"
#include "engine/render/picture_pixels.h"

namespace wf {

class Texture : public Ref {
public:
    // Never null (an empty image is a texture of nothing).
    static Texture* create(Image image, const std::string& name = "");
    // A picture of a known size whose pixels `job` is decoding: laid out at width x height,
    // its pixels pixelWidth x pixelHeight (a picture rendered at the size it is drawn).
    static Texture* createDecoding(int width, int height, int pixelWidth, int pixelHeight, const std::string& name,
                                   std::shared_ptr<PictureJob> job);
    ~Texture() override;

    // The picture's design size (known before its pixels are): what content sizes, layouts,
    // hit tests and dumps use. A picture rendered smaller than it is laid out (its PNG's
    // design-size chunk) has fewer pixels, which the renderer stretches over this size.
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The size of its pixels: what is decoded, copied and sampled.
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    const std::string& getName() const { return name_; }
    // The pixels, waiting for the decoder if need be. When the file's data turned out
    // corrupt, the stand-in (Image::standIn) of the picture's size, and a log line once per name.
    const Image& getImage() const { return pixels_.get(); }
    // True once the pixels are there without waiting.
    bool pixelsReady() const { return pixels_.ready(); }
    // True when every texel under the rectangle (design units, rows from the top) is fully
    // transparent, as far as the picture's coarse map of clear tiles can tell (false when it
    // has none: only pictures from files get one, when their pixels arrive). The round fade's
    // overlay is such a picture: at its largest, all the window shows of it is the inside of its hole.
    bool isClearIn(int x, int y, int width, int height) const;
    // The same for a rectangle of texels (the renderer's copies).
    bool isClearInTexels(int x, int y, int width, int height) const {
        return pixels_.alphaMap().covers(x, y, width, height);
    }
    // True when every texel of the picture has full alpha, as far as its alpha map tells
    // (false when it has none: only pictures from files get one, when their pixels arrive).
    bool isOpaque() const { return pixels_.alphaMap().opaque(); }
    // The rectangle (design units, rows from the top) outside which every texel has full
    // alpha, as far as the alpha map tells (AlphaMap::seeThroughBounds); false without a map.
    bool seeThroughBounds(int& x, int& y, int& width, int& height) const;
    // True when the decoder has finished and found the data corrupt, before anyone took the result.
    bool decodeFailed() const { return pixels_.decodeFailed(); }
    // Decodes the pixels on this thread if no decoding worker has begun them (and returns
    // at once if one has): the main thread lending a hand while it has time to spare.
    void decodeHereIfQueued() { pixels_.decodeHereIfQueued(); }
    // Called by a renderer once its copy holds the pixels: a picture from a file lets
    // them go (getImage() reads the file again if they are asked for later: a lost
    // graphics context, a canvas). Pictures drawn into canvases keep theirs.
    void releasePixelsAfterUpload() {
        if (!dirty_) pixels_.letGo();
    }
    // The picture is drawn into a canvas, pixel by pixel: its pixels stay from now on.
    void keepPixels() { pixels_.keep(); }
    // True while the CPU pixels are held (or on their way).
    bool holdsPixels() const { return pixels_.held(); }
    // Replaces the pixels (render textures); the renderer's copy is refreshed on next draw.
    Image& mutableImage() {
        Image& image = pixels_.toChange();
        markDirty();
        return image;
    }
    void markDirty() {
        dirty_ = true;
        copiedRows_ = 0;
    }
    bool isDirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }
    // How many rows from the top a renderer has copied so far while the copy is being
    // made in bands across frames (0 when it is whole or not begun).
    int copiedRows() const { return copiedRows_; }
    void setCopiedRows(int rows) { copiedRows_ = rows; }
    // The pixels for the renderer making its copy band by band: the rows its copy holds
    // already may have been let go (letCopiedRowsGo); the rest are as getImage() gives them.
    const Image& imageForCopy() const { return pixels_.forCopy(copiedRows_); }
    // A picture that lets its pixels go once copied gives the memory of the rows copied so
    // far back now, while the rest is still being copied: a large background would
    // otherwise be held twice over its frames of copying. Asked for after this,
    // getImage() reads the file again.
    void letCopiedRowsGo() { pixels_.letRowsGo(copiedRows_); }

    // The renderer's handle (an SDL_Texture*), owned by the texture.
    void* getRendererHandle() const { return handle_; }
    // A handle set ends waitsForDraw().
    void setRendererHandle(void* handle, void (*destroy)(void*));
    // Nothing shown draws the picture any more (its scene is on the far side of a fade's
    // middle): the renderer's copy goes, the pixels from a file go too, and no copy is
    // made ahead again. Should it be drawn after all, the draw makes its copy (reading
    // the file again).
    void dropCopyUntilDrawn();
    // True from dropCopyUntilDrawn() until a renderer makes a copy again.
    bool waitsForDraw() const { return waitsForDraw_; }
    // Where the renderer's frame `frame` drew the picture: `pixels` outside the output
    // at the nearest of its draws that frame (0 where one shows), and whether this draw
    // was one of a leaving scene that showed nothing (Renderer::setLeaving).
    void notePlacement(unsigned frame, float pixels, bool unseenForGood = false) {
        const bool first = placedIn_ != frame;
        if (first || pixels < awayBy_) awayBy_ = pixels;
        unseenForGood_ = (first || unseenForGood_) && unseenForGood;
        placedIn_ = frame;
    }
    unsigned placedIn() const { return placedIn_; }
    float awayBy() const { return awayBy_; }
    // True when every draw of the picture in its last frame drawn belonged to a leaving
    // scene and showed nothing: it will not show again.
    bool unseenForGood() const { return unseenForGood_; }
    // The picture lies far outside the window and has never been copied: its pixels from
    // a file go until it comes near (decodeAgainAhead).
    void letPixelsGoWhileAway() {
        if (!pixels_.held() || !pixels_.ready() || getRendererHandle()) return;
        pixels_.get(); // the decoder's result, which holds the alpha map taps are tested on
        pixels_.letGo();
    }
    // Pixels that were let go are queued to the decoding pool again (a no-op while held).
    void decodeAgainAhead() { pixels_.decodeAgain(); }
    // The picture was copied and has since been scrolled far outside the window: its copy
    // and its pixels from a file go (its alpha map, which taps are tested on, stays), and
    // it is copied ahead again like a picture never copied once it comes near. False
    // (nothing goes) for pixels that could not be read again, or a copy being made.
    bool letCopyGoWhileAway() {
        if (!getRendererHandle() || isDirty() || !pixels_.mayLetGo()) return false;
        setRendererHandle(nullptr, nullptr);
        pixels_.letGo();
        return true;
    }

private:
    Texture() = default;
    friend class TextureCache;
    mutable PicturePixels pixels_;         // read (and so taken from the decoder) by const callers
    int width_ = 0, height_ = 0;           // design size
    int pixelWidth_ = 0, pixelHeight_ = 0; // of the pixels
    std::string name_;
    void* handle_ = nullptr;
    void (*destroyHandle_)(void*) = nullptr;
    bool dirty_ = true;
    int copiedRows_ = 0;
    bool waitsForDraw_ = false;
    unsigned placedIn_ = 0; // the renderer's frame that last drew it (0: none yet)
    float awayBy_ = 0.0f;
    bool unseenForGood_ = false;
};

// Textures by file name. Emptying the cache keeps textures that nodes still hold.
class TextureCache {
public:
    // The texture for a resource name, loaded on first use; nullptr (and a log line) if it cannot load.
    static Texture* addImage(const std::string& file);
    // Starts decoding a PNG ahead of its first lookup (picture_prefetch.h): the file is read
    // and queued to the decoding pool now. Silent: a file that is missing, no PNG or already
    // cached is left to addImage.
    static void prefetchImage(const std::string& file);
    static Texture* getTextureForKey(const std::string& file);
    static void removeAllTextures();
    // Cached pictures with a whole renderer copy, in no set order.
    static std::vector<Texture*> texturesCopied();
    // Cached pictures whose pixels are decoded but whose renderer copy is not made, or not whole, yet,
    // in no set order. Only pictures a node holds: one that is only queued ahead is copied once
    // its screen is built, when the screen has said whether it draws the picture into a canvas
    // (and so keeps its pixels); a copy made before would let them go, to be read again.
    // Not those that wait for a draw (Texture::dropCopyUntilDrawn).
    static std::vector<Texture*> texturesAwaitingCopy();
    // Cached pictures a node holds whose pixels no one has decoded yet, of at most
    // `maxBytes` of pixels, smallest first (not those that wait for a draw).
    static std::vector<Texture*> texturesAwaitingPixels(size_t maxBytes);
    // Forgets the textures that nothing but the cache holds (at a scene change: what the new scene does not use),
    // except those kept between scenes.
    static void removeUnusedTextures();
    // A picture that every scene change shows (the fade's overlay) stays cached, with its renderer copy,
    // while no scene uses it: decoding it anew at every change would cost the fade's first frame.
    static void keepBetweenScenes(const std::string& file);
    static bool isKeptBetweenScenes(const std::string& file);
    // Only covered sprites show the picture (Sprite::setCovered): from now on, for the rest
    // of the run (emptying the cache keeps the note), neither a lookup nor a prefetch of it
    // decodes anything (its size comes from the file's header; a draw after all reads the file).
    static void noteCovered(const std::string& file);
    static bool isCovered(const std::string& file);
    // Drops the renderer copies (the graphics context was lost); they are remade on next draw.
    static void invalidateRendererCopies();
    // What the cache holds now, and every texture alive (cached or not: labels, canvases), in no set order.
    static int cachedCount();
    static std::vector<const Texture*> liveTextures();

private:
    // A PNG's texture from its file's bytes, cached, its pixels queued to the decoding pool; null when the bytes are no PNG.
    static Texture* startDecoding(const std::string& file, std::vector<uint8_t>& bytes);
};

} // namespace wf
