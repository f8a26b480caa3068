// Layers: full-screen containers that receive touches (all touches of an event
// at once) and the back key. Colour layers fill their content with a colour.
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace wf {

class Layer : public Node {
public:
    // Never null.
    static Layer* create();
    // Content size: the design size; anchor (0, 0).
    bool init() override;

    // Switched-off receivers simply do not receive.
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setBackKeyEnabled(bool enabled) { backKeyEnabled_ = enabled; }
    bool isBackKeyEnabled() const { return backKeyEnabled_; }

    // Touches not taken by a menu, in world coordinates.
    virtual void onTouchesBegan(const Touches& touches) { (void)touches; }
    virtual void onTouchesMoved(const Touches& touches) { (void)touches; }
    virtual void onTouchesEnded(const Touches& touches) { (void)touches; }
    virtual void onTouchesCancelled(const Touches& touches) { onTouchesEnded(touches); }
    // Escape on the desktop, the back key on a phone.
    virtual void onBackKey() {}

    const char* kindName() const override { return "Layer"; }

protected:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

class LayerColor : public Layer {
public:
    // Never null.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    // Fills the content rectangle, blended; a fill fainter than 1.5 of 255 (with the
    // parents' opacity) is not drawn, as it could not be seen.
    void draw(const DrawContext& context) override;
    const char* kindName() const override { return "LayerColor"; }
};

} // namespace wf
