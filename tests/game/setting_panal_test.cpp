// The overlay panel: its layout on each screen class, the gear's fold, the
// music and voice switches, show/hide against scale and touch, and Menu.

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/sprite.h"
#include "game/effects/sound_action.h"
#include "tests/game/room_fixture.h"

namespace {

class SettingPanalTest : public wftest::RoomTest {
protected:
    // Task 2 keeps both Next and Prev.
    SettingPanal* openPanel(int task = 2) {
        // Null when the room did not open, so each test asserts the panel before using it.
        RoomFrame* room = openBareRoom(1, task);
        return room ? room->panel : nullptr;
    }
    // An item whose normal image is not a sprite gives an empty name, so a comparison fails with a
    // message instead of crashing on a null pointer.
    static std::string imageOf(wf::MenuItemSprite* item) {
        auto* sprite = dynamic_cast<wf::Sprite*>(item->getNormalImage());
        return sprite ? sprite->getFileName() : "";
    }
    // Gear pressed and the column's flips over; the column takes touches again.
    void foldOut(SettingPanal* panel) {
        press(panel->settingMenu);
        // The column takes touches again one second after the press; the extra 0.1 s keeps callers
        // clear of that edge.
        advance(1.1);
    }
    static wf::Vec2 worldOf(wf::Menu* menu) { return buttonPoint(menu); }
};

TEST_F(SettingPanalTest, FreshPanelShowsGearNextPrevWithTheColumnFoldedIn) {
    // Pointers to members let one loop check every button: the menu carries place, z order and
    // touch, while the item inside it carries picture and scale.
    struct Case {
        wf::Menu* SettingPanal::*menu;
        wf::MenuItemSprite* SettingPanal::*item;
        const char* image;
        wf::Vec2 point;
        int z;
        float scale;
        bool touch;
    };
    // The column hangs below the gear in steps of 110, from 700 down to 260. Folded in means an
    // item scale of 0, not a hidden menu, and Share keeps its touch on even then.
    const Case cases[] = {
        {&SettingPanal::settingMenu, &SettingPanal::settingItem, "Setting_Setting.png", {975, 700}, 499, 1, true},
        {&SettingPanal::menuMenu, &SettingPanal::menuItem, "Setting_Menu.png", {975, 590}, 502, 0, false},
        {&SettingPanal::soundMenu, &SettingPanal::soundItem, "Setting_Soundon.png", {975, 480}, 503, 0, false},
        {&SettingPanal::voiceMenu, &SettingPanal::voiceItem, "Setting_Micon.png", {975, 370}, 503, 0, false},
        {&SettingPanal::shareMenu, &SettingPanal::shareItem, "Setting_Share.png", {975, 260}, 504, 0, true},
        {&SettingPanal::nextMenu, &SettingPanal::nextItem, "Setting_Next.png", {870, 700}, 504, 1, true},
        {&SettingPanal::prevMenu, &SettingPanal::prevItem, "Setting_Prev.png", {70, 700}, 504, 1, true},
    };
    SettingPanal* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // State 1 is the column folded in, 2 is folded out.
    EXPECT_EQ(panel->settingState, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        wf::Menu* menu = panel->*c.menu;
        wf::MenuItemSprite* item = panel->*c.item;
        EXPECT_EQ(imageOf(item), c.image);
        EXPECT_EQ(worldOf(menu), c.point);
        EXPECT_EQ(menu->getLocalZOrder(), c.z);
        EXPECT_EQ(item->getScale(), c.scale);
        EXPECT_EQ(menu->isTouchEnabled(), c.touch);
    }
}

TEST_F(SettingPanalTest, OnATallPhoneThePanelTakesBackTheRoomsInsetAndStaysInsideTheWindow) {
    // Both globals are set before the room opens, because the panel is laid out while the room is
    // being built.
    isIphone5 = true;
    I5_Width = 44;
    SettingPanal* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The room moves right by the inset, so the panel moves back by it: its buttons keep their places.
    EXPECT_EQ(panel->getPositionX(), -44.0f);
    // These positions are relative to the panel. With the room at +44 and the panel at -44 the two
    // cancel out, so 870 here is also 870 in the window.
    EXPECT_EQ(panel->prevMenu->getPositionX(), 70.0f);
    EXPECT_EQ(panel->nextMenu->getPositionX(), 870.0f);
    // The 0.55 further down is half of this 1.1: an item's centre plus half its enlarged width
    // must come to 1024. An item 100 wide would therefore stand at 969.
    EXPECT_NEAR(panel->settingItem->getScale(), 1.1f, 1e-6) << "phones get bigger buttons";
    EXPECT_NEAR(panel->nextItem->getScale(), 1.1f, 1e-6);
    EXPECT_EQ(panel->menuItem->getScale(), 0.0f);
    // ... and the bigger gear and column move in just enough to end at the window's side.
    for (auto* item : {panel->settingItem, panel->menuItem, panel->soundItem, panel->voiceItem, panel->shareItem})
        EXPECT_NEAR(item->getParent()->getPositionX() + 0.55f * item->getContentSize().width, 1024.0f, 1e-3);
}

TEST_F(SettingPanalTest, GearFoldsTheColumnOutAndInAndIgnoresAPressWhileItAnimates) {
    SettingPanal* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Clicks are counted from this moment on, so sounds from the opening of the room do not
    // matter.
    const double t = now();
    press(panel->settingMenu);
    // The state changes at once with the press, but the column's touch comes on only when the
    // animation has ended.
    EXPECT_EQ(panel->settingState, 2);
    advance(0.2);
    press(panel->settingMenu); // a second press while the gear still turns
    EXPECT_EQ(panel->settingState, 2);
    EXPECT_EQ(effectsPlayed("Other button.mp3", t), 1);
    EXPECT_FALSE(panel->soundMenu->isTouchEnabled());
    advance(0.8); // one second after the accepted press
    EXPECT_TRUE(panel->soundMenu->isTouchEnabled());
    // Scale and rotation are compared exactly: the flips must end on 1 and 0 without a remainder,
    // and no action may be left that could still change them.
    for (auto* item : {panel->menuItem, panel->soundItem, panel->voiceItem, panel->shareItem, panel->settingItem}) {
        EXPECT_EQ(item->getScale(), 1.0f);
        EXPECT_EQ(item->getRotation(), 0.0f);
        EXPECT_EQ(item->getNumberOfRunningActions(), 0);
    }
    press(panel->settingMenu);
    EXPECT_EQ(panel->settingState, 1);
    advance(1.0);
    for (auto* item : {panel->menuItem, panel->soundItem, panel->voiceItem, panel->shareItem})
        EXPECT_EQ(item->getScale(), 0.0f);
    EXPECT_EQ(panel->settingItem->getScale(), 1.0f);
    // Three presses were made but only two were accepted, and only those click.
    EXPECT_EQ(effectsPlayed("Other button.mp3", t), 2);
}

TEST_F(SettingPanalTest, MusicAndVoiceSwitches) {
    struct Case {
        bool voiceButton;
        const char* image;
        int music, effects;
        const char* volumeCall;
        float volume;
        // Whether the press is heard. Switching the voice off also silences the effects, so that
        // press makes no click; switching the music off leaves effects at 1 and still clicks.
        bool click;
    };
    // Pressed in this order on one panel.
    const Case cases[] = {
        {false, "Setting_Soundof.png", 0, 1, "musicVolume", 0.0f, true},
        {false, "Setting_Soundon.png", 1, 1, "musicVolume", 1.0f, true},
        {true, "Setting_Micof.png", 1, 0, "effectsVolume", 0.0f, false},
        {true, "Setting_Micon.png", 1, 1, "effectsVolume", 1.0f, true},
    };
    SettingPanal* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    foldOut(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        // Taken anew for each row, so the gear's click and those of earlier rows are left out of
        // the count.
        const double t = now();
        press(c.voiceButton ? panel->voiceMenu : panel->soundMenu);
        EXPECT_EQ(imageOf(c.voiceButton ? panel->voiceItem : panel->soundItem), c.image);
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(effects, c.effects);
        EXPECT_EQ(lastVolume(c.volumeCall), c.volume);
        EXPECT_EQ(effectsPlayed("Other button.mp3", t), c.click ? 1 : 0);
        // A second press while the button still pulses is ignored, without a sound.
        press(c.voiceButton ? panel->voiceMenu : panel->soundMenu);
        // Had the second press been accepted, the switch would have flipped back, in the first row
        // from Setting_Soundof.png to Setting_Soundon.png.
        EXPECT_EQ(imageOf(c.voiceButton ? panel->voiceItem : panel->soundItem), c.image);
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(effects, c.effects);
        EXPECT_EQ(effectsPlayed("Other button.mp3", t), c.click ? 1 : 0);
        // The next row may press the same button, and that press would be ignored while the pulse
        // still runs.
        advance(0.5); // the press pulse is over
    }
}

TEST_F(SettingPanalTest, RoomOpenedWithSwitchesOffShowsTheOffPictures) {
    // Set before the panel exists, since it picks its pictures from these globals when it is
    // built.
    music = 0;
    effects = 0;
    SettingPanal* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(imageOf(panel->soundItem), "Setting_Soundof.png");
    EXPECT_EQ(imageOf(panel->voiceItem), "Setting_Micof.png");
}

TEST_F(SettingPanalTest, HideAndShowLeaveScaleAndTouchAlone) {
    // Task 1 is used because its Prev is removed, which lets the test see whether showing the
    // panel brings it back by mistake.
    SettingPanal* panel = openPanel(1);
    ASSERT_NE(panel, nullptr);
    wf::Menu* menus[] = {panel->settingMenu, panel->menuMenu, panel->soundMenu, panel->voiceMenu,
                         panel->shareMenu,   panel->nextMenu, panel->prevMenu};
    panel->hideSettingPanal();
    for (wf::Menu* m : menus) EXPECT_FALSE(m->isVisible());
    // A hidden gear takes no press.
    press(panel->settingMenu);
    EXPECT_EQ(panel->settingState, 1);
    panel->showSettingPanal();
    for (wf::Menu* m : menus) EXPECT_TRUE(m->isVisible());
    // Prev is visible again like the others, but its menu has scale 0, and that alone keeps it off
    // the screen.
    EXPECT_EQ(panel->prevMenu->getScale(), 0.0f) << "task 1's Prev stays removed";
    EXPECT_TRUE(panel->nextMenu->isTouchEnabled());
    EXPECT_FALSE(panel->soundMenu->isTouchEnabled());
    panel->fun_settingTouchOff();
    for (wf::Menu* m : menus) EXPECT_EQ(m->isTouchEnabled(), m == panel->settingMenu) << "the gear stays pressable";
    // Touch comes back for every menu, even for the folded column and the removed Prev, whatever
    // it was before the switch off.
    panel->fun_settingTouchOn();
    for (wf::Menu* m : menus) EXPECT_TRUE(m->isTouchEnabled());
}

TEST_F(SettingPanalTest, MenuLeavesForTheRoomMap) {
    SettingPanal* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Menu has scale 0 and takes no touch while the column is folded in, so it can be pressed only
    // after this.
    foldOut(panel);
    // The local variable hides the method of the same name, so the call needs this->.
    RoomFrame* room = this->room();
    advanceTo(2.5);
    // Something of the room still to come: it must never happen once Menu is pressed.
    room->runAction(
        wf::Sequence::create(wf::DelayTime::create(0.3f), SoundAction::create("Test_Room_Later.mp3", 0.5f)));
    const double t = now();
    press(panel->menuMenu);
    // Checked before another frame runs, so the press itself must have stopped the actions, not
    // the later change of screen.
    EXPECT_EQ(room->getNumberOfRunningActions(), 0) << "the room's actions stop";
    frames(1); // the fade starts on the frame after the press
    EXPECT_FALSE(room->isBackKeyEnabled());
    EXPECT_FALSE(panel->nextMenu->isTouchEnabled());
    // Whatever still sounds stops, then the click (the map's own music follows).
    const auto calls = audioCallsSince(t);
    // The order matters: a click played before stopAllEffects would be cut off by it. The end is
    // checked twice because the entry after the stop is read as well.
    const auto stop = std::find(calls.begin(), calls.end(), "stopAllEffects");
    ASSERT_NE(stop, calls.end());
    ASSERT_NE(stop + 1, calls.end());
    EXPECT_EQ(*(stop + 1), "playEffect Other button.mp3");
    const auto fades = traceEvents("transition");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]["name"], "LevelScreen");
    EXPECT_EQ(fades[0]["duration"].get<double>(), 1.5);
    // The fade's 1.5 s and a little slack.
    EXPECT_TRUE(waitFor("LevelScreen", 1.7));
    // The sound was due 0.3 s after it was queued, well inside the fade, so a count of 0 means it
    // was cancelled and not merely still waiting.
    EXPECT_EQ(effectsPlayed("Test_Room_Later.mp3"), 0);
}

} // namespace
