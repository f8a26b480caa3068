// Script detection by Unicode block: enough for the game's 55 languages,
// which are each written in one script.
#include "engine/text/text_script.h"

namespace wf {

namespace {

// Decodes UTF-8 into code points and names a text's script by looking those code points up in a
// table of inclusive ranges. The three functions keep no state between calls. decodeUtf8 yields
// the u32string form that detectScript takes, while needsNoGlyph judges one code point on its own.
// The tag and language pointers refer to string literals, so a returned TextScript stays valid
// after the text is gone.
struct Block {
    char32_t first, last;
    TextScript script;
};

// No two ranges overlap, so the order of the rows does not change the result; keep it so when
// adding one.
constexpr Block kBlocks[] = {
    {0x0370, 0x03FF, {"Grek", "el", false}}, {0x1F00, 0x1FFF, {"Grek", "el", false}},
    {0x0400, 0x052F, {"Cyrl", "ru", false}}, {0x0530, 0x058F, {"Armn", "hy", false}},
    {0x0590, 0x05FF, {"Hebr", "he", true}},  {0xFB1D, 0xFB4F, {"Hebr", "he", true}},
    {0x0600, 0x06FF, {"Arab", "ar", true}},  {0x0750, 0x077F, {"Arab", "ar", true}},
    {0x08A0, 0x08FF, {"Arab", "ar", true}},  {0xFB50, 0xFDFF, {"Arab", "ar", true}},
    {0xFE70, 0xFEFF, {"Arab", "ar", true}},  {0x0900, 0x097F, {"Deva", "hi", false}},
    {0x0980, 0x09FF, {"Beng", "bn", false}}, {0x0A00, 0x0A7F, {"Guru", "pa", false}},
    {0x0A80, 0x0AFF, {"Gujr", "gu", false}}, {0x0B00, 0x0B7F, {"Orya", "or", false}},
    {0x0B80, 0x0BFF, {"Taml", "ta", false}}, {0x0C00, 0x0C7F, {"Telu", "te", false}},
    {0x0C80, 0x0CFF, {"Knda", "kn", false}}, {0x0D00, 0x0D7F, {"Mlym", "ml", false}},
    {0x0D80, 0x0DFF, {"Sinh", "si", false}}, {0x0E00, 0x0E7F, {"Thai", "th", false}},
    {0x0E80, 0x0EFF, {"Laoo", "lo", false}}, {0x1000, 0x109F, {"Mymr", "my", false}},
    {0x10A0, 0x10FF, {"Geor", "ka", false}}, {0x1100, 0x11FF, {"Hang", "ko", false}},
    {0x1780, 0x17FF, {"Khmr", "km", false}}, {0x3040, 0x309F, {"Hira", "ja", false}},
    {0x30A0, 0x30FF, {"Kana", "ja", false}}, {0x4E00, 0x9FFF, {"Hani", "zh", false}},
    {0xAC00, 0xD7AF, {"Hang", "ko", false}}, {0x1200, 0x139F, {"Ethi", "am", false}},
};

constexpr TextScript kLatin{"Latn", "en", false};

} // namespace

// The first code point inside a block decides and the rest is not read. In "A1 Я" the letter A,
// the digit and the space match no row, then U+042F falls in 0x0400-0x052F and gives Cyrl. An
// empty text gives Latin.
TextScript detectScript(const std::u32string& text) {
    for (char32_t c : text)
        for (const Block& block : kBlocks)
            if (c >= block.first && c <= block.last) return block.script;
    return kLatin;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte's high bits give the number of continuation bytes: 0xE2 >> 4 is 14, so two
        // follow. A stray continuation byte such as 0x80 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is caught here, before the loop below reads
        // s[i + k].
        if (extra < 0 || i + size_t(extra) >= n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shifted mask keeps only the lead byte's payload bits. For E2 82 AC it leaves 2,
        // which the loop turns into 0x82 and then 0x20AC.
        char32_t cp = extra == 0 ? c : char32_t(c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 would give 0, below the two-byte minimum 0x80), surrogates
        // and values past the end of Unicode.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after it survives: E2 41
            // 42 becomes U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

bool needsNoGlyph(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x00AD || (c >= 0x200B && c <= 0x200F) ||
        (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

} // namespace wf
