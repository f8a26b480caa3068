// Font bundles (font_bundle.h): each font's character map is read by FreeType
// once, when a text first asks about it, and kept as long as the bundle.
#include "engine/text/font_bundle.h"

#include <fstream>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/log.h"
#include "engine/text/text_script.h"

namespace wf {

namespace {

// Answers which bundled font can show a text by asking FreeType for the glyph of each code point.
// A list file becomes Font records holding only paths, face numbers and languages; find opens a
// face the first time it examines that font and reuses it later. The one FreeType library is
// created on first use and shared by the bundle and by fontFileCovers, and when it fails to start
// it stays null, so both users test it before opening a face.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) log("Fonts: FreeType does not start");
        return made;
    }();
    return library;
}

// How many of the code points that need a glyph the face has; `all` says whether it has every one.
int coveredBy(FT_Face face, const std::u32string& text, bool& all) {
    int count = 0;
    all = true;
    for (char32_t c : text) {
        if (needsNoGlyph(c)) continue;
        // Glyph index 0 is FreeType's answer for a character the face lacks. A null face covers
        // nothing, yet all stays true when no character needs a glyph.
        if (face && FT_Get_Char_Index(face, FT_ULong(c)) != 0) ++count;
        else all = false;
    }
    return count;
}

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> parts;
    // A lone dash stands for no languages. Otherwise empty pieces are dropped, so "en,,de" gives
    // two entries.
    if (text == "-") return parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

} // namespace

// One line of the list, with its face opened on demand. The bundle's destructor releases the face,
// not this struct.
struct FontBundle::Font {
    std::string path;
    int index = 0;
    std::vector<std::string> languages;
    FT_Face face = nullptr;
    bool opened = false;

    FT_Face openFace() {
        if (!opened) {
            // Set before the attempt so that an unreadable file is tried and logged once, then
            // stays a null face.
            opened = true;
            if (!freetype() || FT_New_Face(freetype(), path.c_str(), index, &face) != 0) {
                face = nullptr;
                log("Fonts: cannot read %s", path.c_str());
            }
        }
        return face;
    }
    // Compares whole language names exactly: a font listed for "en" is not made for "en-US".
    bool madeFor(const char* language) const {
        for (const std::string& l : languages)
            if (l == language) return true;
        return false;
    }
};

std::shared_ptr<FontBundle> FontBundle::fromListFile(const std::string& listPath) {
    auto bundle = std::make_shared<FontBundle>();
    std::ifstream in(listPath);
    if (!in) {
        log("Fonts: no font list %s", listPath.c_str());
        return bundle;
    }
    const size_t slash = listPath.find_last_of('/');
    // The slash is kept so that a file name can be appended directly. A list path without a slash
    // leaves the names relative to the working directory.
    const std::string folder = slash == std::string::npos ? "" : listPath.substr(0, slash + 1);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cuts at the first '#' wherever it stands, so a font's file name cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string file, languages, extra;
        int index = 0;
        if (!(words >> file)) continue; // blank or comment
        // Exactly three fields are accepted. "a.ttf 0 en,de" passes, but "a.ttf 0 en, de" has a
        // fourth word and is skipped, so the languages must be written without spaces.
        if (!(words >> index >> languages) || (words >> extra) || index < 0) {
            log("Fonts: %s line %d is not 'FILE INDEX LANGUAGES'", listPath.c_str(), number);
            continue;
        }
        auto font = std::make_unique<Font>();
        font->path = file.front() == '/' ? file : folder + file;
        font->index = index;
        font->languages = commaSeparated(languages);
        // Only checks that the file can be opened; whether FreeType can read it shows when find
        // first needs it.
        if (!std::ifstream(font->path)) {
            log("Fonts: %s line %d names %s, which is not there", listPath.c_str(), number, font->path.c_str());
            continue;
        }
        bundle->fonts_.push_back(std::move(font));
    }
    return bundle;
}

// Defined here because Font is complete only in this source. Fonts never examined, or not
// readable, have no face to release.
FontBundle::~FontBundle() {
    for (auto& font : fonts_)
        if (font->face) FT_Done_Face(font->face);
}

FontFile FontBundle::find(const std::u32string& text, const char* language) const {
    FontFile best;
    // Starts below zero so that even a font with none of the glyphs is recorded as a candidate.
    int bestCount = -1;
    const std::string wanted = language ? language : "";
    // Fonts made for the language first, then the others, each group in the list's order.
    for (bool forLanguage : {true, false}) {
        for (const auto& font : fonts_) {
            if (font->madeFor(wanted.c_str()) != forLanguage) continue;
            bool all = false;
            const int count = coveredBy(font->openFace(), text, all);
            // The face is tested as well because a text needing no glyphs counts as covered even
            // without one.
            if (all && font->face) return {font->path, font->index, true};
            // Strictly greater, so on a tie the earlier font in preference order stays.
            if (count > bestCount) {
                bestCount = count;
                best = {font->path, font->index, false};
            }
        }
    }
    return best;
}

// Opens and closes its own face on each call, independent of any bundle, so nothing is cached. A
// face that cannot be opened covers nothing.
bool fontFileCovers(const std::string& path, int index, const std::u32string& text) {
    FT_Face face = nullptr;
    if (!freetype() || FT_New_Face(freetype(), path.c_str(), index, &face) != 0) return false;
    bool all = false;
    coveredBy(face, text, all);
    FT_Done_Face(face);
    return all;
}

} // namespace wf
