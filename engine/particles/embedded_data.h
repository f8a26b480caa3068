// Pictures embedded in text files (particle lists): base64, optionally
// gzip'd or zlib'd. Both decoders refuse bad input instead of guessing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wf {

// Decodes base64 (whitespace ignored); false on a character outside the alphabet.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
// Inflates gzip or zlib data up to `limit` bytes; returns the input unchanged
// when it is not compressed. False when compressed data is corrupt or too large.
bool inflateIfCompressed(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit);

} // namespace wf
