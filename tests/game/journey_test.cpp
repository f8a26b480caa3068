// The road from start-up to a task and back, headless, checked against the
// trace and the globals: splash, title, the play button, the descent to the
// room map, a task chosen by a tap, and the back key returning to the room
// that was chosen.

#include "engine/scene/sprite.h"
#include "game/screens/level_screen.h"
#include "tests/game/title_map_fixture.h"

namespace {

using wftest::TitleMapTest;

class JourneyTest : public TitleMapTest {
protected:
    const nlohmann::json* lastTransition() const {
        static nlohmann::json last;
        auto all = traceEvents("transition");
        if (all.empty()) return nullptr;
        last = all.back();
        return &last;
    }
    // Taps the room's picture centre plus `offset` on the running map.
    void tapRoom(int room, wf::Vec2 offset) {
        LevelScreen* map = screen<LevelScreen>();
        ASSERT_NE(map, nullptr);
        const wf::Vec2 p = map->roomPictures[room]->getPosition() + offset;
        tap(p.x, p.y);
        frames(1);
    }
    // From the room: the back key (once the room lets it through) back to the map.
    void backToMap() {
        for (int i = 0; i < 5 * 60 && runningScreen() != "LevelScreen"; ++i) {
            if (i % 30 == 29) back();
            frames(1);
        }
    }
};

TEST_F(JourneyTest, FromStartUpToATaskAndBackToTheRoomThatWasChosen) {
    start(&app);
    frames(1);
    ASSERT_TRUE(waitFor("Baby_Main_Screen", 2.0));
    const double titleAt = sceneStart("Baby_Main_Screen");
    EXPECT_NEAR(titleAt, 1.5, 1.5 / 60);
    screenshot("journey_title");

    // The play button: deaf for 2 s, then the map after 1 s and a 1.5 s round fade.
    const wf::Vec2 play{454 + 60, 223 + 40}; // inside the play button, whose corner is at (454, 223)
    advance(1.0);
    tap(play.x, play.y);
    frames(1);
    EXPECT_EQ(effectsPlayed("play button.mp3"), 0) << "touches are off for the first 2 s";
    advance(titleAt + 2.1 - now());
    const double pressed = now();
    tap(play.x, play.y);
    frames(1);
    ASSERT_NE(effectsPlayed("play button.mp3"), 0) << "btn_play.png not built";
    EXPECT_EQ(hostCallCount("mainScreenFalse"), 1);
    back();
    frames(1);
    EXPECT_EQ(hostCallCount("getInstance"), 0) << "the back key is off once play was pressed";
    ASSERT_TRUE(waitFor("LevelScreen", 3.0));
    const auto* fade = lastTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ((*fade)["name"], "LevelScreen");
    EXPECT_EQ((*fade)["duration"].get<double>(), 1.5);
    EXPECT_NEAR((*fade)["t"].get<double>() - pressed, 1.0, 2.5 / 60);
    const double fadeAt = (*fade)["t"].get<double>();
    EXPECT_NEAR(sceneStart("LevelScreen") - fadeAt, 1.5, 2.5 / 60);

    // The descent from the sky: 5 s from the start of the fade, deaf to taps.
    LevelScreen* map = screen<LevelScreen>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(isMainScreen);
    EXPECT_LT(map->buildingY(), LevelScreen::kBuildingTop);
    advance(1.0);
    tapRoom(1, {300, 40});
    EXPECT_EQ(Level_Showing, 0) << "a tap during the descent does nothing";
    advance(fadeAt + 5.0 + 0.05 - now());
    EXPECT_EQ(map->buildingY(), -770.0f);
    screenshot("journey_map_room1");

    // Room 1, task 1.
    tapRoom(1, {300, 40});
    const double chosen = now();
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(Sub_Level, 1);
    EXPECT_EQ(Level_Showing, 1);
    ASSERT_TRUE(waitFor("Phase1", 3.0));
    fade = lastTransition();
    EXPECT_EQ((*fade)["name"], "Phase1");
    EXPECT_NEAR((*fade)["t"].get<double>() - chosen, 1.0 + 1.0 / 60, 1.5 / 60);
    EXPECT_FALSE(isLevelScreen);

    backToMap();
    ASSERT_EQ(runningScreen(), "LevelScreen");
    EXPECT_EQ(lastTransition()->at("duration").get<double>(), 1.0);
    map = screen<LevelScreen>();
    EXPECT_EQ(map->buildingY(), -770.0f) << "back at room 1";
    EXPECT_EQ(Level_Showing, 0);

    // Up to the living room, task 4 (the toys by the sofa), and back.
    drag(512, 700, 512, 100, 0.5);
    frames(1);
    ASSERT_EQ(map->buildingY(), -1370.0f);
    screenshot("journey_map_room2");
    tapRoom(2, {-320, -120}); // left of the monkey, above the study's picture
    EXPECT_EQ(WhichLevel, 2);
    EXPECT_EQ(Sub_Level, 4);
    ASSERT_TRUE(waitFor("Phase2", 3.0));
    backToMap();
    ASSERT_EQ(runningScreen(), "LevelScreen");
    EXPECT_EQ(screen<LevelScreen>()->buildingY(), -1370.0f) << "back at room 2";
}

} // namespace
