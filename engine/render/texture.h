// A picture ready to draw: its CPU pixels (kept, so that render textures can
// draw it per pixel) and the renderer's copy, made on first use.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/image.h"

namespace wf {

class Texture : public Ref {
public:
    static Texture* create(Image image, const std::string& name = "");
    ~Texture() override;

    int getWidth() const { return image_.width; }
    int getHeight() const { return image_.height; }
    const std::string& getName() const { return name_; }
    const Image& getImage() const { return image_; }
    // Replaces the pixels (render textures); the renderer's copy is refreshed on next draw.
    Image& mutableImage() {
        dirty_ = true;
        return image_;
    }
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    // The renderer's handle (an SDL_Texture*), owned by the texture.
    void* getRendererHandle() const { return handle_; }
    void setRendererHandle(void* handle, void (*destroy)(void*));

private:
    Texture() = default;
    Image image_;
    std::string name_;
    void* handle_ = nullptr;
    void (*destroyHandle_)(void*) = nullptr;
    bool dirty_ = true;
};

// Textures by file name. Emptying the cache keeps textures that nodes still hold.
class TextureCache {
public:
    // The texture for a resource name, loaded on first use; nullptr (and a log line) if it cannot load.
    static Texture* addImage(const std::string& file);
    static Texture* getTextureForKey(const std::string& file);
    static void removeAllTextures();
    // Drops the renderer copies (the graphics context was lost); they are remade on next draw.
    static void invalidateRendererCopies();
};

} // namespace wf
