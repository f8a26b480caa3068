// Which writing system a text is in, as far as labels care: the script tag
// HarfBuzz shapes with, a language that picks fonts made for the script, and
// whether the script runs right to left.
#pragma once

#include <string>

namespace wf {

struct TextScript {
    const char* tag;      // ISO 15924 tag ("Latn", "Arab", "Deva", ...)
    const char* language; // a language written in it, for font choice ("en", "ar", "hi", ...)
    bool rightToLeft;
};

// The script of the text's first letter outside Latin and the common marks
// (digits, punctuation); Latin when there is none.
TextScript detectScript(const std::u32string& text);
// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
// Code points that need no glyph (spaces, controls, joiners, direction marks, variation selectors).
bool needsNoGlyph(char32_t codepoint);

} // namespace wf
