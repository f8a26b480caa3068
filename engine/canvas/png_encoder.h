// PNG encoding in memory (RGBA, 8 bits per channel, straight alpha), so that
// canvases and snapshots are written through Files::writeFileAtomically and
// their bytes depend on the pixels alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace wf {

// The PNG file bytes of `image` (empty for an empty image).
std::vector<uint8_t> encodePng(const Image& image);
// Encodes and writes atomically; a relative path goes into the writable folder.
// Returns false (and logs) when the image is empty or the file cannot be written.
bool writePng(const Image& image, const std::string& path);

} // namespace wf
