// PNG writer: signature, IHDR, one zlib-compressed IDAT with filter "none"
// on every row, IEND. Chunk CRCs come from zlib's crc32.
#include "engine/canvas/png_encoder.h"

#include <zlib.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace wf {

namespace {

// The most significant byte goes first, as PNG requires whatever the host's byte order: 258
// becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// The length field counts the data alone, while the CRC covers type and data. That is why start is
// taken after the length has been written and before the type.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

} // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    // The rows are copied below without further bounds checks, so a pixel buffer shorter than
    // width x height x 4 is turned away here.
    if (image.empty() || image.pixels.size() < size_t(image.width) * image.height * 4) return {};
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    std::vector<uint8_t> header;
    put32(header, uint32_t(image.width));
    put32(header, uint32_t(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header);

    const size_t rowBytes = size_t(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Each row is led by its filter byte, so a 2 x 2 image gives 2 x (1 + 8) = 18 raw bytes.
        raw.push_back(0);
        raw.insert(raw.end(), image.at(0, y), image.at(0, y) + rowBytes);
    }
    // compressBound gives the worst-case size for the buffer; compress2 then overwrites packedSize
    // with the real length, and the buffer is cut to it.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes = encodePng(image);
    // Empty bytes stand for an unusable image as well as for a failed compression.
    if (bytes.empty()) {
        log("PNG: nothing to write to %s", path.c_str());
        return false;
    }
    std::string full = !path.empty() && path[0] == '/' ? path : Files::writablePath() + path;
    if (!Files::writeFileAtomically(full, bytes)) {
        log("PNG: cannot write %s", full.c_str());
        return false;
    }
    return true;
}

} // namespace wf
