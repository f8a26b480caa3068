// Picture decoding and PNG writing: PNG through libspng, the rest and the
// writing through SDL2_image. Everything is turned into straight-alpha RGBA
// bytes in memory order (SDL's RGBA32).
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"

namespace wf {

namespace {

// Guards against a picture header that claims a size no game picture has.
constexpr int kMaxSide = 16384;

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
    int width = 0, height = 0;
    // A PNG header with a side of 0 or above kMaxSide also gives false, so such a file goes on to
    // SDL2_image and meets the size check below.
    if (readPngSize(bytes, width, height)) return decodePng(bytes.data(), bytes.size());
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return {};
    // The 1 makes SDL2_image close rw itself, even when loading fails.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return {};
    Image image;
    // Checked before the RGBA copy is allocated; a surface outside the limits leaves the image
    // empty.
    if (surface->w > 0 && surface->h > 0 && surface->w <= kMaxSide && surface->h <= kMaxSide)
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
    Image image = decode(*bytes);
    int width = 0, height = 0;
    // libspng leaves no message with SDL, so the header is read again to tell which decoder ran;
    // width and height are otherwise unused.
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
    // The fields are public and can disagree, and SDL would read past the end of a pixel buffer
    // too short for the stated size.
    if (empty() || pixels.size() < size_t(width) * height * 4) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // The surface borrows the pixels instead of copying them, so they must outlive it, and freeing
    // it leaves them alone. The const_cast only satisfies SDL's parameter type.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("Image: cannot save %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace wf
