// fontconfig queries. The sorted font list for a (name, language) pair is
// made once; each text then walks it and takes the first font whose
// character set holds every code point, so fallback is decided per label.
#include "engine/text/font_lookup.h"

#include <map>
#include <memory>

#include <fontconfig/fontconfig.h>

#include "engine/text/text_script.h"

namespace wf {

namespace {

// Picks a font file for a text by walking a list that fontconfig has sorted by closeness to the
// wanted name and language. The sorted set is owned by a cache that lives as long as the program,
// so fonts installed later do not appear for a pair already asked about. Checking a specific file
// bypasses that cache and queries the file itself.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The set is null when fontconfig could not start or the name could not be parsed.
struct SortedFonts {
    std::unique_ptr<FcFontSet, FontSetDeleter> set;
};

// Goes through the whole text even after a miss, because covered must hold the full count for
// ranking partial matches. A null charset has no characters.
bool charsetCovers(FcCharSet* charset, const std::u32string& text, int* covered = nullptr) {
    int count = 0;
    bool all = true;
    for (char32_t c : text) {
        if (needsNoGlyph(c)) continue;
        if (charset && FcCharSetHasChar(charset, FcChar32(c))) ++count;
        else all = false;
    }
    if (covered) *covered = count;
    return all;
}

// The language must not be null, since it is joined into the key. The returned reference stays
// valid as the cache grows, because map entries do not move.
const SortedFonts& sortedFonts(const std::string& fontName, const char* language) {
    static std::map<std::string, SortedFonts> cache;
    const std::string key = fontName + "|" + language;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    // The entry is stored before the query, so a failure is remembered as a null set and not tried
    // again.
    SortedFonts& entry = cache[key];
    if (!FcInit()) return entry;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fontName.c_str()));
    if (!pattern) return entry;
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Configuration rules and then defaults must fill in the pattern before sorting, as fontconfig
    // requires; the language is already in it, so it can influence the order.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Trimming is off. With it, fontconfig drops fonts whose characters earlier fonts already
    // supply between them, which could remove the one font that covers a whole text alone.
    entry.set.reset(FcFontSort(nullptr, pattern, FcFalse, nullptr, &result));
    FcPatternDestroy(pattern);
    return entry;
}

} // namespace

FontFile findFontForText(const std::string& fontName, const std::u32string& text, const char* language) {
    const SortedFonts& fonts = sortedFonts(fontName, language);
    FontFile best;
    int bestCount = -1;
    if (!fonts.set) return best;
    for (int i = 0; i < fonts.set->nfont; ++i) {
        FcPattern* font = fonts.set->fonts[i];
        FcChar8* file = nullptr;
        // The string belongs to the pattern, so it is copied into the result and not freed.
        // Entries without a file are passed over.
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcCharSet* charset = nullptr;
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
        int covered = 0;
        if (charsetCovers(charset, text, &covered)) return {reinterpret_cast<const char*>(file), index, true};
        // Equal counts keep the earlier, closer match.
        if (covered > bestCount) {
            bestCount = covered;
            best = {reinterpret_cast<const char*>(file), index, false};
        }
    }
    return best;
}

bool fontCovers(const std::string& path, int index, const std::u32string& text) {
    int count = 0;
    FcBlanks* blanks = nullptr;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), index, blanks, &count);
    if (!pattern) return false;
    FcCharSet* charset = nullptr;
    // The charset belongs to the pattern, so it must be examined before the pattern is destroyed.
    FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset);
    bool all = charset && charsetCovers(charset, text);
    FcPatternDestroy(pattern);
    return all;
}

} // namespace wf
