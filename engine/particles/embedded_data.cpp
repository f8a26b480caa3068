// base64 and gzip/zlib decoding for embedded pictures, with a size limit so
// that a tiny hostile file cannot ask for gigabytes.
#include "engine/particles/embedded_data.h"

#include <zlib.h>

namespace wf {

// Turns base64 text into bytes, and unpacks those bytes if their header shows gzip or zlib. The
// two steps are independent and are meant to be chained, the output of the first feeding the
// second. After a false result the output may hold a partial decode and must not be used.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (unsigned char ch : text) {
        int value;
        if (ch >= 'A' && ch <= 'Z') value = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') value = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') value = ch - '0' + 52;
        else if (ch == '+') value = 62;
        else if (ch == '/') value = 63;
        else if (ch == '=') {
            padding = true;
            continue;
        } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        else return false;
        if (padding) return false; // data after the padding
        // Four characters of 6 bits fill three bytes: "TWFu" is 19, 22, 5, 46, which gives
        // 0x4D616E.
        bits = (bits << 6) | uint32_t(value);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return false;
    // Two characters carry 12 bits, of which the low 4 are filler: "TQ" gives 1232, and 1232 >> 4
    // is 77.
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return true;
}

bool inflateIfCompressed(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit) {
    const bool gzip = in.size() >= 2 && in[0] == 0x1f && in[1] == 0x8b;
    // A zlib header has method 8 in its low nibble and is a multiple of 31 as a big-endian number:
    // 0x789C is 30876, or 31 * 996. A PNG starts with 0x89, so it passes through unchanged.
    const bool zlib = in.size() >= 2 && (in[0] & 0x0f) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
    if (!gzip && !zlib) {
        out = in;
        return true;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false; // 32: detect gzip or zlib
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = uInt(in.size());
    out.clear();
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (out.size() > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        // Spare room in the chunk means inflate holds no more output. A full chunk must loop again
        // even when the input is used up.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR; // truncated stream
            break;
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace wf
