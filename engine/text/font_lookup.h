// Font files for labels, through fontconfig: the font a name resolves to
// ("Arial" gives Liberation Sans on our Debian setup), or, when that font lacks
// glyphs of the text, the closest font that has them all, preferring fonts made
// for the text's language. Results are cached per font name and language.
#pragma once

#include <string>

namespace wf {

struct FontFile {
    std::string path;       // "" when fontconfig knows no font at all
    int index = 0;          // face index inside the file
    bool coversAll = false; // false: the best partial cover was chosen
};

// The font for `text` (UTF-8) under the asked-for name, for the given language.
FontFile findFontForText(const std::string& fontName, const std::u32string& text, const char* language);
// True when the font file has a glyph for every code point of `text` that needs one.
bool fontCovers(const std::string& path, int index, const std::u32string& text);

} // namespace wf
