// Labels: the text is shaped and rendered white by SDL2_ttf (HarfBuzz inside)
// in a font chosen per text, and shown as the label's own texture, which the
// sprite drawing tints with the node colour. Opened fonts are kept per
// (file, face, size), so the title screen's shrink-to-fit loop re-opens nothing
// it has tried before.
#include "engine/media/label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/media/font_lookup.h"
#include "engine/media/text_script.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// Turns a label's text into a texture and a content size, or into a size alone when there is
// nothing to draw. Creation and the setters for text and font size store their value and then go
// through rebuild(), which picks a font file for the text, opens it through a shared cache,
// renders the text and hands the picture to the sprite. Labels share the cached fonts, so
// direction and script are set again on each rebuild, and the font pointer is used at once and not
// stored.
constexpr int kMaxFontSize = 512;
constexpr size_t kMaxOpenFonts = 48;

// A failed open is cached as null too, so a broken file is tried and logged once until the cache
// is emptied. A failed engine start is not cached and is tried again on the next call.
TTF_Font* openFont(const std::string& path, int index, int size) {
    static std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Label: cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_tuple(path, index, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // At 48 entries all fonts are closed together, so a pointer from an earlier call must not be
    // used after this one.
    if (fonts.size() >= kMaxOpenFonts) {
        for (auto& entry : fonts)
            if (entry.second) TTF_CloseFont(entry.second);
        fonts.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!font) log("Label: cannot open font %s: %s", path.c_str(), TTF_GetError());
    fonts[key] = font;
    return font;
}

} // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new Label();
    if (label->initWithText(text, fontName, fontSize)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    rebuild();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setColor(const Color3B& color) { Sprite::setColor(color); }

void Label::rebuild() {
    // Non-finite sizes read as 12, others round to a whole size of at least 1: 12.5 gives 13 and
    // 0.3 gives 1.
    const int size = std::clamp(int(std::lround(std::isfinite(fontSize_) ? fontSize_ : 12.0f)), 1, kMaxFontSize);
    const std::u32string codepoints = decodeUtf8(text_);
    const TextScript script = detectScript(codepoints);
    FontFile file = findFontForText(fontName_, codepoints, script.language);
    resolvedFont_ = file.path;
    if (!file.coversAll && !file.path.empty())
        log("Label: no font has every glyph of \"%s\"; using %s", text_.c_str(), file.path.c_str());

    TTF_Font* font = file.path.empty() ? nullptr : openFont(file.path, file.index, size);
    if (!font) {
        if (file.path.empty()) log("Label: no font found for \"%s\"", fontName_.c_str());
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(Size(0.0f, float(size)));
        return;
    }
    TTF_SetFontDirection(font, script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script.tag);

    // Empty text counts as blank too, because all_of is true for an empty range.
    bool blank = std::all_of(codepoints.begin(), codepoints.end(), [](char32_t c) { return c == ' ' || c == '\n'; });
    SDL_Surface* surface = nullptr;
    if (!blank) {
        const SDL_Color white{255, 255, 255, 255};
        // A wrap width of 0 breaks lines only at the newlines.
        surface = text_.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(font, text_.c_str(), white)
                                                        : TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
    }
    if (!surface) {
        int width = 0;
        // Blank text keeps the measured width of its spaces; text that failed to render gets width
        // 0.
        if (!blank || TTF_SizeUTF8(font, text_.c_str(), &width, nullptr) != 0) width = 0;
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(Size(float(width), float(TTF_FontHeight(font))));
        return;
    }
    Image image = Image::fromSurface(surface);
    SDL_FreeSurface(surface);
    // Taken before the move below, which gives the image away.
    Size size2(float(image.width), float(image.height));
    setTexture(Texture::create(std::move(image), ""));
    setTextureRect(Rect(0, 0, size2.width, size2.height));
    setContentSize(size2);
}

void Label::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["text"] = text_;
}

} // namespace wf
