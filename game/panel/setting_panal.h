// The overlay panel that every room carries above everything else: the gear
// that folds a column (Menu, Sound, Voice, Share) in and out, the music and
// voice switches, the Menu button back to the room map, and Next and Prev that
// step through the four tasks of the room. Every button sits alone in a menu of
// its own so that each can be shown, hidden, scaled and given touch on its own.
//
// Split by concern: setting_panal.cpp (construction, show/hide, touch
// switches, press pulse, flips), setting_panal_buttons.cpp (gear, Sound,
// Voice, Menu), setting_panal_share.cpp (the snapshot for sharing),
// setting_panal_navigation.cpp (completion signals, Next, Prev).
#pragma once

#include "engine/scene/layer.h"

namespace wf {
class Menu;
class MenuItem;
class MenuItemSprite;
class FiniteTimeAction;
} // namespace wf

class SettingPanal : public wf::Layer {
public:
    // Button design points in landscape and portrait, and z-orders (index: Button).
    enum Button { kSetting, kMenu, kSound, kVoice, kShare, kNext, kPrev, kButtonCount };

    // Layer factory: the built panel, autoreleased; nullptr only if the engine
    // layer cannot be initialised (a missing button picture shows its stand-in).
    static SettingPanal* create();
    // Builds the seven buttons in their initial state (column folded in).
    bool init() override;
    const char* kindName() const override { return "SettingPanal"; }

    // Visibility of all seven menus; scale and touch state are left alone.
    void showSettingPanal();
    void hideSettingPanal();
    // Touch reception of the menus of Sound, Voice, Share, Menu, Next and Prev
    // (never the gear's, which stays pressable).
    void fun_settingTouchOn();
    void fun_settingTouchOff();

    // Completion signals: Next pulses (tasks 1 to 3); the column folds out and
    // Menu pulses (task 4). Both last until the scene changes.
    void scaleOutNext();
    void OpenSettingPanl();

    // Button handlers (the menus call them when pressed).
    void Setting(wf::MenuItem* item);
    void Menu(wf::MenuItem* item);
    void Sound(wf::MenuItem* item);
    void Sound_effect(wf::MenuItem* item);
    void Share(wf::MenuItem* item);
    void Next(wf::MenuItem* item);
    // 2 s after a share: the column, Next and Prev take touches again, Share is
    // enabled again and the room takes the back key again.
    void startShareTouch();
    // The snapshot's file in the writable folder, handed to the host.
    static constexpr const char* kSnapshotFile = "Image_Save.png";
    static constexpr float kSharePause = 2.0f;
    void Prev(wf::MenuItem* item);

    // Scale of a visible panel button at rest: m, or m x 1.1 on phones.
    static float restingScale();

    // 1 = column folded in, 2 = folded out.
    int settingState = 1;
    wf::MenuItemSprite* settingItem = nullptr;
    wf::Menu* settingMenu = nullptr;
    wf::MenuItemSprite* menuItem = nullptr;
    wf::Menu* menuMenu = nullptr;
    wf::MenuItemSprite* soundItem = nullptr;
    wf::Menu* soundMenu = nullptr;
    wf::MenuItemSprite* voiceItem = nullptr;
    wf::Menu* voiceMenu = nullptr;
    wf::MenuItemSprite* shareItem = nullptr;
    wf::Menu* shareMenu = nullptr;
    wf::MenuItemSprite* nextItem = nullptr;
    wf::Menu* nextMenu = nullptr;
    wf::MenuItemSprite* prevItem = nullptr;
    wf::Menu* prevMenu = nullptr;

private:
    // One button alone in its menu at its design point; touch on or off at start.
    wf::MenuItemSprite* addButton(Button which, wf::Menu** menu, void (SettingPanal::*handler)(wf::MenuItem*),
                                  float scale, bool touchOn);
    // The pressed button swells by 0.1 x m and comes back over 0.4 s.
    void pressPulse(wf::Node* button);
    // The column folds out (flip in, target: resting scale) or in (flip out, target 0).
    void foldColumnOut();
    void foldColumnIn();
    // One button's flip: delay d, a half turn while it flattens, then a bounce to `target`.
    void flip(wf::Node* button, float delay, float target, float degrees);
    void stopColumnMenuActions();
    void scheduleTouchOn();
    // Next and Prev: leave for task Sub_Level + step of the same room.
    void navigate(wf::MenuItemSprite* item, wf::Menu* menu, int step);
    wf::Layer* room() const;
};
