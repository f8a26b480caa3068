// A picture: a texture (through the texture cache, by file name) drawn as a
// quad under the node's transform and opacity. A missing or unreadable file
// gives an empty sprite (content size 0) and a log line, never a crash.
#pragma once

#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace wf {

class Texture;

class Sprite : public Node {
public:
    // Never null. A missing or unreadable file shows the stand-in picture (one log line).
    static Sprite* create();
    // A sprite of the picture `file`; a file that cannot be read shows the stand-in.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture);

    // Swaps the picture, loaded through the texture cache; the content size follows
    // the new picture. A file that cannot be read gives a plain 96 x 96 stand-in (its
    // failure logged once per name); only an empty name returns false and changes nothing.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The file name the current picture came from ("" for none; a sprite made
    // from a missing file keeps the name it was asked for, so dumps show it).
    const std::string& getFileName() const;
    // Shows only part of the texture (pixels, origin top-left of the image).
    void setTextureRect(const Rect& rect);

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    // Something opaque drawn after the sprite covers it wherever it goes (the map's room
    // pictures under the building): it stays shown (visible, dumped, its box takes taps)
    // but draws nothing, and its picture is given no renderer copy and no pixels
    // (TextureCache::noteCovered). Should something else draw the picture, that draw reads it.
    void setCovered(bool covered);
    bool isCovered() const { return covered_; }

    void draw(const DrawContext& context) override;
    const char* kindName() const override { return "Sprite"; }
    void describe(nlohmann::json& out) const override;

protected:
    Sprite();
    RefPtr<Texture> texture_;
    Rect textureRect_;
    std::string fileName_;
    bool flippedX_ = false, flippedY_ = false;
    bool covered_ = false;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

} // namespace wf
