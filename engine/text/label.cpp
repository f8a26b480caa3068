// Labels: the text is shaped and rendered white by SDL2_ttf (HarfBuzz inside)
// in a font chosen per text, and shown as the label's own texture, which the
// sprite drawing tints with the node colour. Opened fonts are kept per
// (file, face, size), so the title screen's shrink-to-fit loop re-opens nothing
// it has tried before.
#include "engine/text/label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/text/font_lookup.h"
#include "engine/text/text_script.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// Keeps a label's texture in step with its text, font size, colour and outlines. Changes that
// affect the picture end in rebuild, which detects the script, finds a font, renders to a surface
// and hands the result to the sprite. Colour works in two ways: without outlines the picture is
// white and the sprite tint colours it, while with outlines the colours are drawn into the picture
// and the tint is white. Methods that add or remove outlines must switch the tint along with the
// picture.
constexpr int kMaxFontSize = 512;
// Counts every cached entry, including sizes of the same file and failed opens.
constexpr size_t kMaxOpenFonts = 48;

// Returns a font owned by the cache, which callers must not close. A later call may close it to
// make room, so the pointer should not be kept beyond the current rendering.
TTF_Font* openFont(const std::string& path, int index, int size) {
    static std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Label: cannot start the font engine: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_tuple(path, index, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // A full cache is emptied completely rather than one entry at a time; fonts still in use are
    // simply opened again on their next request.
    if (fonts.size() >= kMaxOpenFonts) {
        for (auto& entry : fonts)
            if (entry.second) TTF_CloseFont(entry.second);
        fonts.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, index);
    if (!font) log("Label: cannot open font %s: %s", path.c_str(), TTF_GetError());
    // A failed open is stored as null too, so the same file and size is neither retried nor logged
    // again until the cache is emptied.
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

// The fields are filled before rebuild because it takes no arguments and reads them from the
// label.
bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    rebuild();
    return true;
}

Label* Label::createOutlined(const std::string& text, const std::string& fontName, float fontSize, const Color3B& color,
                             const std::vector<Outline>& outlines) {
    auto* label = new Label();
    if (!label->Sprite::init()) {
        delete label;
        return nullptr;
    }
    // Fields are set directly, since setString, setFontSize and addOutline would each render the
    // text again.
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->textColor_ = color;
    // Outlines without a positive thickness are dropped here, so the list may stay empty even when
    // some were passed; the colour then becomes the tint.
    for (const Outline& o : outlines) label->keepOutline(o.color, o.thickness);
    // One rendering with everything set: each rendering of a title line costs milliseconds.
    if (label->outlines_.empty()) label->Sprite::setColor(color);
    label->rebuild();
    label->autorelease();
    return label;
}

void Label::setString(const std::string& text) {
    // Skips the costly rendering when nothing changes, so callers may set the same text
    // repeatedly.
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

// Without outlines only the tint changes and the texture is kept; with outlines a new picture is
// needed. textColor_ remembers the colour in both cases, so clearOutlines can restore it.
void Label::setColor(const Color3B& color) {
    textColor_ = color;
    if (outlines_.empty()) {
        Sprite::setColor(color);
        return;
    }
    Sprite::setColor(Color3B{255, 255, 255}); // the colours are in the picture
    rebuild();
}

void Label::addOutline(const Color4B& color, int thickness) {
    if (!keepOutline(color, thickness)) return;
    // Setting the same colour again switches the tint to white and renders the picture with the
    // new outline.
    setColor(textColor_);
}

// Stores an outline without rendering, and returns false if it was ignored. Thickness is capped at
// 64.
bool Label::keepOutline(const Color4B& color, int thickness) {
    if (thickness <= 0) return false;
    outlines_.push_back(Outline{color, std::min(thickness, 64)});
    // renderOutlined needs the thickest ring first, both to size its canvas and to keep thin rings
    // visible on top. Adding 2 and then 5 gives 5, 2; equal thicknesses stay in the order they
    // were added.
    std::stable_sort(outlines_.begin(), outlines_.end(),
                     [](const Outline& a, const Outline& b) { return a.thickness > b.thickness; });
    return true;
}

void Label::clearOutlines() {
    if (outlines_.empty()) return;
    outlines_.clear();
    Sprite::setColor(textColor_); // back to the white picture, tinted
    rebuild();
}

namespace {

// One rendering of the text (one line or wrapped) in a colour, with the font's outline as set.
SDL_Surface* renderText(TTF_Font* font, const std::string& text, SDL_Color colour) {
    return text.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(font, text.c_str(), colour)
                                                : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
}

// The rings, thickest first, then the text, stacked centred on one transparent surface.
SDL_Surface* renderOutlined(TTF_Font* font, const std::string& text, SDL_Color fill,
                            const std::vector<std::pair<SDL_Color, int>>& rings) {
    // The list must not be empty, and its first ring must be the thickest.
    const int widest = rings.front().second;
    // Rendered before the loop, while the font has no outline set.
    SDL_Surface* body = renderText(font, text, fill);
    if (!body) return nullptr;
    // Leaves room for the widest ring on every side: a 100 by 30 text with rings 5 and 2 needs 110
    // by 40. The ring of 2 is placed at (3, 3) and the text at (5, 5), so they share a centre.
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, body->w + 2 * widest, body->h + 2 * widest, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        SDL_FreeSurface(body);
        return nullptr;
    }
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    for (const auto& [colour, thickness] : rings) {
        TTF_SetFontOutline(font, thickness);
        SDL_Surface* ring = renderText(font, text, colour);
        // The font is shared through the cache, so an outline left set would show up in the next
        // text rendered with it.
        TTF_SetFontOutline(font, 0);
        // A ring that fails to render is left out; the other rings and the text are still drawn.
        if (!ring) continue;
        SDL_SetSurfaceBlendMode(ring, SDL_BLENDMODE_BLEND);
        SDL_Rect at{widest - thickness, widest - thickness, ring->w, ring->h};
        SDL_BlitSurface(ring, nullptr, canvas, &at);
        SDL_FreeSurface(ring);
    }
    SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
    SDL_Rect at{widest, widest, body->w, body->h};
    SDL_BlitSurface(body, nullptr, canvas, &at);
    SDL_FreeSurface(body);
    return canvas;
}

} // namespace

void Label::rebuild() {
    // Rounds to whole points and keeps the size within 1 to 512: 0.3 becomes 1 and 700 becomes
    // 512. A size that is not finite is replaced by 12 before rounding.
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
        // Without a font there is no picture, but the label keeps a height of one font size so
        // that layouts do not collapse.
        setContentSize(Size(0.0f, float(size)));
        return;
    }
    // Set on every rebuild because labels of different scripts may share one cached font, which
    // still carries the previous label's settings.
    TTF_SetFontDirection(font, script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script.tag);

    // Text of only spaces and newlines, or none at all, has nothing to draw and skips rendering.
    bool blank = std::all_of(codepoints.begin(), codepoints.end(), [](char32_t c) { return c == ' ' || c == '\n'; });
    SDL_Surface* surface = nullptr;
    if (!blank && outlines_.empty()) {
        surface = renderText(font, text_, SDL_Color{255, 255, 255, 255});
    } else if (!blank) {
        std::vector<std::pair<SDL_Color, int>> rings;
        for (const Outline& o : outlines_)
            rings.push_back({SDL_Color{o.color.r, o.color.g, o.color.b, o.color.a}, o.thickness});
        surface = renderOutlined(font, text_, SDL_Color{textColor_.r, textColor_.g, textColor_.b, 255}, rings);
    }
    if (!surface) {
        int width = 0;
        // Blank text keeps its measured width, so a label of spaces still takes up room. If
        // rendering or measuring failed, the width is 0.
        if (!blank || TTF_SizeUTF8(font, text_.c_str(), &width, nullptr) != 0) width = 0;
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(Size(float(width), float(TTF_FontHeight(font))));
        return;
    }
    Image image = Image::fromSurface(surface);
    SDL_FreeSurface(surface);
    // The size is read first because the next step moves the image into the texture.
    Size size2(float(image.width), float(image.height));
    setTexture(Texture::create(std::move(image), ""));
    setTextureRect(Rect(0, 0, size2.width, size2.height));
    setContentSize(size2);
}

void Label::describe(nlohmann::json& out) const {
    // Starts from the Node description, not the Sprite one, and adds the text.
    Node::describe(out);
    out["text"] = text_;
}

} // namespace wf
