// Fuzz target: a picture file's first look (the PNG header's size, the chunk
// check done at lookup) and its decoding, on arbitrary bytes. A decoded
// picture must have the size its header declared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/picture_decoder.h"

// Pictures the header allows but whose pixels would take more memory than a
// fuzzing run has are looked at, not decoded.
constexpr uint64_t kMaxDecodedPixels = 4u << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::setLogToStderr(false);
    const std::vector<uint8_t> bytes(data, data + size);
    uint32_t declaredWidth = 0, declaredHeight = 0;
    const bool png = wf::readDeclaredPngSize(bytes, declaredWidth, declaredHeight);
    int width = 0, height = 0;
    const bool sized = wf::readPngSize(bytes, width, height);
    if (sized && (!png || uint32_t(width) != declaredWidth || uint32_t(height) != declaredHeight)) std::abort();
    (void)wf::pngChunksIntact(bytes);
    if (png && (!sized || uint64_t(width) * uint64_t(height) > kMaxDecodedPixels)) return 0;
    const wf::Image image = wf::Image::decode(bytes);
    if (!image.empty() && png && (image.width != width || image.height != height)) std::abort();
    if (!image.empty() && image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) std::abort();
    return 0;
}
