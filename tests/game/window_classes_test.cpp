// Every button of the title, the room map and a room, in each landscape window class:
// fully inside the window (in the window's own pixels) and answering a press. Tall
// phones push the screens right by the inset; nothing may leave the window for it.

#include <string>

#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/phase1.h"
#include "game/screens/baby_main_screen.h"
#include "game/screens/language_selection.h"
#include "game/screens/level_screen.h"
#include "tests/game/title_map_fixture.h"

namespace {

struct WindowClass {
    int w, h;
    bool screenshots; // the title, the map and a room to look at
};
void PrintTo(const WindowClass& c, std::ostream* out) { *out << c.w << "x" << c.h; }

class WindowClassTest : public wftest::TitleMapTest, public ::testing::WithParamInterface<WindowClass> {
protected:
    // The node's box in window pixels (y down from the top, as the window counts).
    wf::Rect windowBox(const wf::Node* node) const {
        const wf::Rect box = node->getBoundingBox();
        const wf::Vec2 lo = node->getParent()->convertToWorldSpace(box.origin);
        const wf::Vec2 hi = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        const float fx = float(GetParam().w) / 1024.0f, fy = float(GetParam().h) / 768.0f;
        return wf::Rect(lo.x * fx, float(GetParam().h) - hi.y * fy, (hi.x - lo.x) * fx, (hi.y - lo.y) * fy);
    }
    // Fully inside the window and big enough to see: a button a finger can reach.
    void expectInsideWindow(const wf::Node* node, const char* what) const {
        ASSERT_NE(node, nullptr) << what;
        const wf::Rect b = windowBox(node);
        const float slack = 0.01f;
        EXPECT_GT(b.size.width, 10.0f) << what;
        EXPECT_GT(b.size.height, 10.0f) << what;
        EXPECT_GE(b.getMinX(), -slack) << what;
        EXPECT_GE(b.getMinY(), -slack) << what;
        EXPECT_LE(b.getMaxX(), float(GetParam().w) + slack) << what;
        EXPECT_LE(b.getMaxY(), float(GetParam().h) + slack) << what;
    }
    // A tap in the middle of the node's box, in design coordinates.
    void pressOn(const wf::Node* node) {
        const wf::Rect box = node->getBoundingBox();
        const wf::Vec2 p = node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        tap(p.x, p.y);
        frames(1);
    }
    void pressPanelButton(wf::MenuItemSprite* item, const char* what) {
        expectInsideWindow(item, what);
        pressOn(item);
    }
    // Runs until a scene `name` has become the running one after the last press (at most `seconds`).
    bool waitFor(const std::string& name, double seconds) {
        const double since = now() - 0.1;
        auto arrived = [&] {
            for (const auto& e : traceEvents("scene"))
                if (e["name"] == name && e["t"].get<double>() >= since) return true;
            return false;
        };
        for (int f = 0; f < int(seconds * 60) && !arrived(); ++f) frames(1);
        frames(1);
        return arrived() && runningScreen() == name;
    }
    void shotIfAsked(const std::string& what) {
        if (GetParam().screenshots)
            screenshot("window_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "_" + what);
    }
};

TEST_P(WindowClassTest, EveryButtonLiesInsideTheWindowAndAnswersAPress) {
    options.windowWidth = GetParam().w;
    options.windowHeight = GetParam().h;
    startAtTitle();
    Baby_Main_Screen* title = screen<Baby_Main_Screen>();
    ASSERT_NE(title, nullptr);
    advance(3.0); // the buttons have slid and grown in, touches are on
    shotIfAsked("title");

    // The play button grows out of its base, wherever the window puts the screen.
    const wf::Rect base = title->playBase->getBoundingBox();
    const wf::Rect play = title->playButton->getBoundingBox();
    EXPECT_TRUE(base.containsPoint({play.getMidX(), play.getMidY()})) << "the play button left its base";
    expectInsideWindow(title->voiceButton, "title voice");
    expectInsideWindow(title->soundButton, "title music");
    expectInsideWindow(title->languageButton, "title language");
    expectInsideWindow(title->playButton, "title play");
    pressOn(title->voiceButton);
    EXPECT_EQ(effects, 0) << "title voice";
    advance(1.1);
    pressOn(title->soundButton);
    EXPECT_EQ(music, 0) << "title music";
    advance(1.1);
    pressOn(title->languageButton);
    EXPECT_TRUE(isMultiLanguagePopupOpen) << "title language";
    advance(2.1);
    back();
    frames(1);
    ASSERT_FALSE(isMultiLanguagePopupOpen);
    pressOn(title->playButton);
    ASSERT_TRUE(waitFor("LevelScreen", 4.0)) << "title play";

    LevelScreen* map = screen<LevelScreen>();
    ASSERT_NE(map, nullptr);
    advance(5.5); // the descent to the study
    shotIfAsked("map");
    expectInsideWindow(map->homeItem, "map home");
    expectInsideWindow(map->languageItem, "map language");
    pressOn(map->languageItem);
    EXPECT_TRUE(isMultiLanguagePopupOpen) << "map language";
    back();
    frames(1);
    ASSERT_FALSE(isMultiLanguagePopupOpen);
    const wf::Vec2 shelf = map->convertToWorldSpace(map->roomPictures[1]->getPosition() + wf::Vec2(300, 40));
    tap(shelf.x, shelf.y);
    ASSERT_TRUE(waitFor("Phase1", 4.0)) << "the study's book shelf from the map";

    // Task 1: the gear, its column and Next; task 2 shows Prev.
    for (int task : {1, 2}) {
        SCOPED_TRACE(task);
        Phase1* room = screen<Phase1>();
        ASSERT_TRUE(room && room->panel);
        SettingPanal* panel = room->panel;
        advance(2.1);
        if (task == 1) shotIfAsked("room");
        pressPanelButton(panel->settingItem, "gear");
        EXPECT_EQ(panel->settingState, 2) << "gear";
        advance(1.1);
        if (task == 1) shotIfAsked("room_column");
        const int musicBefore = music, effectsBefore = effects;
        pressPanelButton(panel->soundItem, "music");
        EXPECT_NE(music, musicBefore) << "music";
        pressPanelButton(panel->voiceItem, "voice");
        EXPECT_NE(effects, effectsBefore) << "voice";
        expectInsideWindow(panel->shareItem, "share");
        expectInsideWindow(panel->menuItem, "menu");
        expectInsideWindow(panel->nextItem, "next");
        if (task == 1) {
            pressPanelButton(panel->nextItem, "next");
            ASSERT_TRUE(waitFor("Phase1", 4.0) && Sub_Level == 2) << "next";
        } else {
            pressPanelButton(panel->prevItem, "prev");
            EXPECT_TRUE(waitFor("Phase1", 4.0) && Sub_Level == 1) << "prev";
        }
    }
    Phase1* room = screen<Phase1>();
    ASSERT_TRUE(room && room->panel);
    advance(2.1);
    pressOn(room->panel->settingItem);
    advance(1.1);
    const double sharedAt = now();
    pressPanelButton(room->panel->shareItem, "share");
    EXPECT_EQ(effectsPlayed("Other button.mp3", sharedAt), 1) << "share";
    advance(SettingPanal::kSharePause + 0.1);
    pressPanelButton(room->panel->menuItem, "menu");
    EXPECT_TRUE(waitFor("LevelScreen", 4.0)) << "menu";
    map = screen<LevelScreen>();
    ASSERT_NE(map, nullptr);
    advance(2.0);
    pressOn(map->homeItem);
    EXPECT_TRUE(waitFor("Baby_Main_Screen", 4.0)) << "map home";
}

INSTANTIATE_TEST_SUITE_P(Landscape, WindowClassTest,
                         ::testing::Values(WindowClass{1024, 768, false}, WindowClass{1280, 720, false},
                                           WindowClass{960, 640, false}, WindowClass{568, 320, false},
                                           WindowClass{1136, 640, true}, WindowClass{1334, 750, false},
                                           WindowClass{2208, 1242, true}));

} // namespace
