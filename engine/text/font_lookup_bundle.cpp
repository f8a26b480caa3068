// Font lookup where fontconfig is not built in (the web page): the fonts come
// from the bundle the build ships among the resources (font_bundle.txt, see
// font_bundle.h), found on the resource search path when a label first asks.
#include "engine/text/font_bundle.h"
#include "engine/text/font_lookup.h"
#include "engine/platform/files.h"

namespace wf {

namespace {

constexpr const char* kBundleList = "font_bundle.txt";

const FontBundle& bundle() {
    static std::shared_ptr<FontBundle> fonts = FontBundle::fromListFile(Files::fullPathFor(kBundleList));
    return *fonts;
}

} // namespace

FontFile findFontForText(const std::string& fontName, const std::u32string& text, const char* language) {
    // The bundle holds the fonts the desktop resolves the game's font name to, so the name picks nothing.
    (void)fontName;
    return bundle().find(text, language);
}

bool fontCovers(const std::string& path, int index, const std::u32string& text) {
    return fontFileCovers(path, index, text);
}

} // namespace wf
