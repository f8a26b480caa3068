// A decoded picture in memory: RGBA, 8 bits per channel, straight alpha, rows
// from the top of the picture down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/pixel_memory.h"

struct SDL_Surface;

namespace wf {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t, PixelAllocator<uint8_t>> pixels; // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * width + x) * 4; }
    const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * width + x) * 4; }

    // Copies any SDL surface into RGBA bytes; the surface stays the caller's. Empty on failure.
    static Image fromSurface(SDL_Surface* surface);
    // Decodes PNG (or any format SDL2_image reads) from memory. Empty on failure.
    static Image decode(const std::vector<uint8_t>& bytes);
    // Loads a resource by name through Files. Empty (and a log line) on failure.
    static Image load(const std::string& name);
    // The plain picture drawn for one that cannot be read: magenta within a dark rim,
    // loud enough to be seen, of w x h pixels (the rim one sixteenth of the shorter side).
    static Image standIn(int width, int height);
    // Writes a PNG with alpha, whole under `path` or not at all (atomically). Returns
    // false (and logs the path) on failure.
    bool savePng(const std::string& path) const;
};

} // namespace wf
