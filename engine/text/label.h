// Text labels: TTF text shaped with HarfBuzz through SDL2_ttf. A font name such
// as "Arial" is resolved through fontconfig; when that font lacks glyphs of the
// text, the label falls back to a font that covers them (per label). Right-to-left
// scripts are laid out right to left. Anchor (0.5, 0.5) like sprites.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/sprite.h"

namespace wf {

class Label : public Sprite {
public:
    // A ring round the glyphs (see addOutline).
    struct Outline {
        Color4B color;
        int thickness = 0;
    };
    // fontSize in design units (pixel height of the font at scale 1). Never null:
    // text no font can render gives an empty label.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    // The same with its colour and rings set, rendered once (create, setColor and
    // addOutline render it anew at every step).
    static Label* createOutlined(const std::string& text, const std::string& fontName, float fontSize,
                                 const Color3B& color, const std::vector<Outline>& outlines);
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // The font file that was actually used (after fallback).
    const std::string& getResolvedFontFile() const { return resolvedFont_; }
    // Text colour. Without outlines the picture is rendered white and tinted; with
    // outlines it is rendered in its colours and the node draws untinted.
    void setColor(const Color3B& color) override;
    // Adds a ring of `thickness` pixels round the glyphs (thicker rings lie under
    // thinner ones, the text on top). The content size grows by twice the thickest ring.
    void addOutline(const Color4B& color, int thickness);
    void clearOutlines();

    const char* kindName() const override { return "Label"; }
    void describe(nlohmann::json& out) const override;

private:
    bool keepOutline(const Color4B& color, int thickness);
    void rebuild();
    std::string text_, fontName_, resolvedFont_;
    float fontSize_ = 12.0f;
    Color3B textColor_;
    std::vector<Outline> outlines_; // thickest first
};

} // namespace wf
