// The road from start-up to a task and back, headless, checked against the
// trace and the globals: splash, title, the play button, the descent to the
// room map, a task chosen by a tap, and the back key returning to the room
// that was chosen.

#include <fstream>

#include "engine/runtime/script_runner.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_book_shelf.h"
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

// The scripts under tests/game/scripts, run as a tester runs them (their
// screenshots go to the test artefacts): each must still walk its road.
class ScriptedRoadTest : public TitleMapTest {
protected:
    // Runs the script from start-up; returns the script's own complaints (log lines "Script: ...").
    std::vector<std::string> runScript(const std::string& name) {
        start(&app);
        std::ifstream in(std::string(WF_SOURCE_DIR) + "/tests/game/scripts/" + name);
        EXPECT_TRUE(in) << name;
        wf::ScriptRunner runner;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.rfind("shot ", 0) == 0) line = "shot " + artefactDir() + line.substr(5);
            runner.runLine(line, n);
        }
        std::vector<std::string> complaints;
        for (const auto& e : traceEvents("log"))
            if (e["text"].get<std::string>().rfind("Script:", 0) == 0) complaints.push_back(e["text"]);
        return complaints;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (const auto& e : traceEvents("scene")) names.push_back(e["name"]);
        return names;
    }
};

TEST_F(ScriptedRoadTest, TitleToStudyAndBack) {
    EXPECT_EQ(runScript("title_to_study_and_back.wfs"), std::vector<std::string>{});
    EXPECT_EQ(scenes(),
              (std::vector<std::string>{"SplashScreen", "Baby_Main_Screen", "LevelScreen", "Phase1", "LevelScreen"}));
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(screen<LevelScreen>()->buildingY(), -770.0f) << "back at room 1";
}

TEST_F(ScriptedRoadTest, SecondFingerOnTheBookShelf) {
    EXPECT_EQ(runScript("second_finger_on_the_book_shelf.wfs"), std::vector<std::string>{});
    ASSERT_EQ(runningScreen(), "Phase1");
    const double entered = sceneStart("Phase1");
    EXPECT_EQ(effectsPlayed("Tap Button.mp3", entered), 1) << "one pick-up, by finger 0";
    EXPECT_EQ(effectsPlayed("particle 1.mp3", entered), 1) << "one book shelved";
    auto* study = screen<BookShelfTask>();
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->doneCount, 1);
    EXPECT_TRUE(study->shelfBooks[2]->isVisible());
    EXPECT_FALSE(study->bottomBooks[1]->isVisible()) << "book 1 is the one shelved";
    EXPECT_EQ(study->bottomBooks[2]->getFileName(), "Phase1_BookView_Self_Book2.png") << "book 2 never lifted";
}

} // namespace
