// The language chooser: a popup of eleven language buttons and a close button
// that the title screen and the room map put over themselves. Its background is
// an enabled menu item over the whole popup, so a tap outside every button is
// swallowed and reaches nothing below.
#pragma once

#include "engine/scene/layer.h"

namespace wf {
class Menu;
class MenuItem;
class MenuItemSprite;
} // namespace wf

class LanguageSelection : public wf::Layer {
public:
    static constexpr int kButtonCount = 11;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;

    // Layer factory: the popup, autoreleased; nullptr only if the engine layer
    // cannot be initialised. The caller sets isMultiLanguagePopupOpen
    // and adds it (title screen z-order 1000, room map 10000).
    static LanguageSelection* create();
    bool init() override;
    const char* kindName() const override { return "LanguageSelection"; }

    // The language index that the button with `tag` chooses (tag 1 -> 19 French); -1 outside 0..10.
    static int languageForTag(int tag);

    // Every item's callback: a language tag stores the choice and rebuilds the title
    // 0.2 s later; the close tag removes the popup; the background tag does nothing.
    void Button_TouchMethod(wf::MenuItem* item);
    // A new title scene, without a transition.
    void navigate();

    wf::Size winSize;
    wf::Vec2 touchPoint;
    float factorX = 1.0f;
    float factorY = 1.0f;
    wf::MenuItemSprite* backgroundItem = nullptr;
    wf::Menu* backgroundMenu = nullptr;
    wf::MenuItemSprite* closeItem = nullptr;
    wf::Menu* closeMenu = nullptr;
    wf::MenuItemSprite* languageItems[kButtonCount] = {};
    wf::Menu* languageMenus[kButtonCount] = {};

private:
    // The screen-class scale rule: taller on phones, uniform elsewhere.
    void scaleForScreen(wf::Node* node, float factor) const;
};
