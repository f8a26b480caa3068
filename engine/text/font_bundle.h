// A font bundle: the fonts a build carries itself where no fontconfig is built
// in (the web page), listed in one text file, one font a line:
//   FILE INDEX LANGUAGES
// FILE is relative to the list's folder, INDEX the face inside it, LANGUAGES a
// comma-separated list of the languages the font is chosen for first ("en,de",
// or "-" for none). '#' starts a comment. The list's order is the order of
// preference, as fontconfig's sorted list is on the desktop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_lookup.h"

namespace wf {

class FontBundle {
public:
    // Reads the list at `listPath`. A bad line, or a font file that is not there,
    // is logged and left out; a missing list gives an empty bundle.
    static std::shared_ptr<FontBundle> fromListFile(const std::string& listPath);
    ~FontBundle();
    // The first font of the bundle made for `language` that has every glyph of
    // `text`, else the first other one that has; when none has all, the one
    // with the most (coversAll false). An empty bundle gives path "".
    FontFile find(const std::u32string& text, const char* language) const;
    size_t size() const { return fonts_.size(); }

private:
    struct Font;
    std::vector<std::unique_ptr<Font>> fonts_;
};

// Whether the face `index` of the font file has a glyph for every code point of
// `text` that needs one, as FreeType reads its character map.
bool fontFileCovers(const std::string& path, int index, const std::u32string& text);

} // namespace wf
