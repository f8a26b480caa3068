// Picture decoding and PNG writing: PNG through libspng, the rest and the
// writing through SDL2_image. Everything is turned into straight-alpha RGBA
// bytes in memory order (SDL's RGBA32).
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/platform/atomic_write.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"

namespace wf {

namespace {

// A PNG whose header declares a size beyond the limits: true, and logged once per name.
bool refusedForItsSize(const std::string& name, const std::vector<uint8_t>& bytes) {
    uint32_t width = 0, height = 0;
    if (!readDeclaredPngSize(bytes, width, height)) return false;
    if (width > 0 && height > 0 && width <= uint32_t(kMaxPictureSide) && height <= uint32_t(kMaxPictureSide))
        return false;
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.insert(name).second)
        log("Image: %s declares %u x %u pixels, not 1 to %d a side; it is not decoded", name.c_str(), width, height,
            kMaxPictureSide);
    return true;
}

// An SDL stream that appends whatever is written to `bytes`.
SDL_RWops* appendingStream(std::vector<uint8_t>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Only where it stands can be asked (the end): the encoder never goes back.
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("not seekable");
        return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* target = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        target->insert(target->end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

Image Image::fromSurface(SDL_Surface* surface) {
    Image image;
    if (!surface) return image;
    // SDL makes a second surface here, which is freed below; the caller's own is only read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because SDL may pad them: pitch can exceed width * 4, while the
    // image's rows follow each other without gaps.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.at(0, y), static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(image.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

Image Image::decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    // A PNG is ours to decode, from its header's size: SDL_image would take the
    // memory of whatever size the header declares before it looked at a pixel.
    uint32_t declaredWidth = 0, declaredHeight = 0;
    if (readDeclaredPngSize(bytes, declaredWidth, declaredHeight)) {
        int width = 0, height = 0;
        return readPngSize(bytes, width, height) ? decodePng(bytes.data(), bytes.size()) : Image();
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return {};
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return {};
    Image image;
    if (surface->w > 0 && surface->h > 0 && surface->w <= kMaxPictureSide && surface->h <= kMaxPictureSide)
        image = fromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

Image Image::load(const std::string& name) {
    auto bytes = Files::readBytes(name);
    if (!bytes) {
        log("Image: cannot find %s", name.c_str());
        return {};
    }
    if (refusedForItsSize(name, *bytes)) return {};
    Image image = decode(*bytes);
    int width = 0, height = 0;
    if (image.empty())
        log("Image: cannot decode %s: %s", name.c_str(),
            readPngSize(*bytes, width, height) ? "corrupt PNG data" : IMG_GetError());
    return image;
}

Image Image::standIn(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * height * 4);
    // For 64 x 32 the rim is 32 / 16 = 2 pixels, so columns 0, 1, 62 and 63 are dark; for 10 x 10
    // the division gives 0 and the rim is raised to 1.
    const int rim = std::max(1, std::min(width, height) / 16);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x < rim || y < rim || x >= width - rim || y >= height - rim;
            const uint8_t rgba[4] = {uint8_t(edge ? 40 : 255), uint8_t(edge ? 40 : 0), uint8_t(edge ? 40 : 200), 255};
            std::copy(rgba, rgba + 4, image.at(x, y));
        }
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (empty() || pixels.size() < size_t(width) * height * 4) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Encoded in memory, then written whole under its name or not at all.
    std::vector<uint8_t> encoded;
    SDL_RWops* out = appendingStream(encoded);
    bool ok = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        log("Image: cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return writeAtomically(path, encoded.data(), encoded.size());
}

} // namespace wf
