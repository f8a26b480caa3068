// The overlay panel: its seven buttons, the show/hide and touch switches the
// rooms use, the press pulse and the flip that folds the column in and out.
#include "game/panel/setting_panal.h"

#include "engine/actions/actions.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"

using namespace wf;

namespace {

// One row of the layout table. Both points are in design space and pass through designPoint before
// use; init picks the portrait one when the window is taller than wide.
struct ButtonLayout {
    const char* image;
    Vec2 landscape;
    Vec2 portrait;
    int z;
};

// Indexed by Button, so the rows must keep the enum's order: Setting, Menu, Sound, Voice, Share,
// Next, Prev.
const ButtonLayout kButtons[SettingPanal::kButtonCount] = {
    {"Setting_Setting.png", {975, 700}, {710, 970}, 499}, {"Setting_Menu.png", {975, 590}, {710, 870}, 502},
    {"Setting_Soundon.png", {975, 480}, {710, 770}, 503}, {"Setting_Micon.png", {975, 370}, {710, 670}, 503},
    {"Setting_Share.png", {975, 260}, {710, 570}, 504},   {"Setting_Next.png", {870, 700}, {600, 970}, 504},
    {"Setting_Prev.png", {70, 700}, {70, 970}, 504},
};

constexpr float kTouchOnDelay = 1.0f;

bool isPhone() { return isIphone5 || isIphone; }

// A button's point moved in just enough that the button at its resting size lies inside the
// window: on a phone the larger buttons at (975, y) would reach past the right edge.
Vec2 insideWindow(Vec2 point, const Node* item) {
    // Measured at the resting scale, not the item's current one, because the column buttons are
    // created at scale 0 and must fit once unfolded. With a resting scale of 1.1, a button 120
    // wide has half = 66; in a window 1024 wide, x = 975 becomes 958.
    const float half = 0.5f * item->getContentSize().width * SettingPanal::restingScale();
    const float right = My_ScreenSize.width - half;
    if (point.x > right) point.x = right;
    if (point.x < half) point.x = half;
    return point;
}

} // namespace

SettingPanal* SettingPanal::create() { return createAutoreleased<SettingPanal>(); }

float SettingPanal::restingScale() { return placementMeanScale() * (isPhone() ? 1.1f : 1.0f); }

bool SettingPanal::init() {
    if (!Layer::init()) return false;
    settingState = 1;

    const float m = placementMeanScale();
    // Scale 0 is the folded-in state that settingState = 1 stands for. Sound, Voice and Menu get
    // touch only later, through scheduleTouchOn.
    settingItem = addButton(kSetting, &settingMenu, &SettingPanal::Setting, m, true);
    menuItem = addButton(kMenu, &menuMenu, &SettingPanal::Menu, 0.0f, false);
    soundItem = addButton(kSound, &soundMenu, &SettingPanal::Sound, 0.0f, false);
    voiceItem = addButton(kVoice, &voiceMenu, &SettingPanal::Sound_effect, 0.0f, false);
    shareItem = addButton(kShare, &shareMenu, &SettingPanal::Share, 0.0f, true);
    nextItem = addButton(kNext, &nextMenu, &SettingPanal::Next, m, true);
    prevItem = addButton(kPrev, &prevMenu, &SettingPanal::Prev, m, true);

    // The switches are globals that outlive the panel, so a new panel has to take its pictures
    // from them.
    if (music == 0) soundItem->setNormalImage(Sprite::create("Setting_Soundof.png"));
    if (effects == 0) voiceItem->setNormalImage(Sprite::create("Setting_Micof.png"));

    if (isPhone()) {
        settingItem->setScale(m * 1.1f);
        nextItem->setScale(m * 1.1f);
        prevItem->setScale(m * 1.1f);
    }

    // Replaces the landscape points set by addButton. The array must follow the Button order,
    // since b also indexes kButtons.
    if (My_ScreenSize.width < My_ScreenSize.height) {
        wf::Menu* menus[kButtonCount] = {settingMenu, menuMenu, soundMenu, voiceMenu, shareMenu, nextMenu, prevMenu};
        for (int b = 0; b < kButtonCount; ++b)
            menus[b]->setPosition(designPoint(kButtons[b].portrait.x, kButtons[b].portrait.y));
    }

    // The room pushes its whole layer right by the inset on a tall phone; the panel takes that
    // back, so its buttons keep their own places in the window and the gear's column stays on it.
    if (isIphone5) setPositionX(getPositionX() - static_cast<float>(I5_Width));
    return true;
}

MenuItemSprite* SettingPanal::addButton(Button which, wf::Menu** menu, void (SettingPanal::*handler)(MenuItem*),
                                        float scale, bool touchOn) {
    const ButtonLayout& layout = kButtons[which];
    MenuItemSprite* item =
        MenuItemSprite::create(layout.image, "", [this, handler](MenuItem* it) { (this->*handler)(it); });
    item->setScale(scale);
    *menu = wf::Menu::create(item);
    // The item sits at its menu's origin, so the menu alone carries the position, while pulses and
    // flips animate the item.
    item->setPosition(Vec2(0, 0));
    (*menu)->setPosition(insideWindow(designPoint(layout.landscape.x, layout.landscape.y), item));
    (*menu)->setTouchEnabled(touchOn);
    addChild(*menu, layout.z);
    return item;
}

void SettingPanal::showSettingPanal() {
    for (wf::Menu* m : {settingMenu, menuMenu, shareMenu, soundMenu, voiceMenu, nextMenu, prevMenu})
        m->setVisible(true);
}

void SettingPanal::hideSettingPanal() {
    for (wf::Menu* m : {settingMenu, menuMenu, shareMenu, soundMenu, voiceMenu, nextMenu, prevMenu})
        m->setVisible(false);
}

void SettingPanal::fun_settingTouchOn() {
    for (wf::Menu* m : {soundMenu, voiceMenu, shareMenu, menuMenu, nextMenu, prevMenu}) m->setTouchEnabled(true);
}

void SettingPanal::fun_settingTouchOff() {
    for (wf::Menu* m : {soundMenu, voiceMenu, shareMenu, menuMenu, nextMenu, prevMenu}) m->setTouchEnabled(false);
}

// Unscheduling first makes a repeated call restart the full wait. The 1 s outlasts the longest
// fold: Share waits 0.3 s, then flips for 0.5 s.
void SettingPanal::scheduleTouchOn() {
    unschedule("fun_settingTouchOn");
    scheduleOnce([this](float) { fun_settingTouchOn(); }, kTouchOnDelay, "fun_settingTouchOn");
}

// Takes the current scale as the one to return to, so a call in mid-pulse would make a swollen
// size permanent. With scale 1.1 and a mean scale of 1, it swells to 1.2 and returns to 1.1.
void SettingPanal::pressPulse(Node* button) {
    // The sum is formed in double precision and rounded to float once, so every press swells to the same scale.
    const double s = button->getScale();
    const float swollen = static_cast<float>(s + 0.1 * static_cast<double>(placementMeanScale()));
    button->runAction(Sequence::create(ScaleTo::create(0.2f, swollen), ScaleTo::create(0.2f, static_cast<float>(s))));
}

void SettingPanal::flip(Node* button, float delay, float target, float degrees) {
    FiniteTimeAction* flatten = Spawn::create(RotateBy::create(0.3f, degrees),
                                              ScaleTo::create(0.3f, placementScaleX(), 0.05f * placementScaleY()));
    FiniteTimeAction* bounce =
        Spawn::create(EaseBackInOut::create(ScaleTo::create(0.2f, target)), JumpBy::create(0.2f, Vec2(0, 0), 10.0f, 3),
                      RotateBy::create(0.2f, degrees));
    // The two turns add up to a full 360 degrees; setting the angle to 0 keeps repeated flips from
    // adding up rotation.
    FiniteTimeAction* upright = RotateTo::create(0.0f, 0.0f);
    if (delay > 0.0f) button->runAction(Sequence::create(DelayTime::create(delay), flatten, bounce, upright));
    else button->runAction(Sequence::create(flatten, bounce, upright));
}

// Stops actions on the menus only. Pulses and flips run on the items, so the pulse that Setting
// has just started plays on.
void SettingPanal::stopColumnMenuActions() {
    for (wf::Menu* m : {settingMenu, soundMenu, voiceMenu, shareMenu, menuMenu}) m->stopAllActions();
}

// Callers set settingState themselves. The delays make the buttons unfold one after another,
// finishing at 0.5, 0.6, 0.7, 0.7 and 0.8 s.
void SettingPanal::foldColumnOut() {
    const float rest = restingScale();
    flip(settingItem, 0.0f, rest, 180.0f);
    menuItem->stopAllActions();
    flip(menuItem, 0.1f, rest, 180.0f);
    flip(soundItem, 0.2f, rest, 180.0f);
    flip(voiceItem, 0.2f, rest, 180.0f);
    flip(shareItem, 0.3f, rest, 180.0f);
}

void SettingPanal::foldColumnIn() {
    flip(settingItem, 0.0f, restingScale(), -180.0f);
    // OpenSettingPanl leaves an endless pulse on Menu; if it kept running, it would scale the
    // button up again after the fold to 0.
    menuItem->stopAllActions();
    flip(menuItem, 0.1f, 0.0f, -180.0f);
    flip(soundItem, 0.2f, 0.0f, -180.0f);
    flip(voiceItem, 0.2f, 0.0f, -180.0f);
    flip(shareItem, 0.3f, 0.0f, -180.0f);
}

// Null while the panel has no parent or the parent is not a Layer, so callers test the result.
wf::Layer* SettingPanal::room() const { return dynamic_cast<wf::Layer*>(getParent()); }
