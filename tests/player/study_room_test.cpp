// The study played as one room: its four tasks in a row through Next, then
// Menu back to the room map, whose study view shows the room put right. And
// each study task played in a 16:9 window, where the tall phone's pictures
// and inset apply.
#include <algorithm>
#include <cmath>

#include "game/app/globals.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

std::vector<Strategy*> studyTasks() {
    std::vector<Strategy*> tasks;
    for (Strategy* s : strategies())
        if (s->room() == 1) tasks.push_back(s);
    return tasks;
}

class StudyRoomTest : public Player {
protected:
    // Runs at most `limit` seconds until the trace names `name` as the running scene after `since`.
    bool sceneAfter(double since, const std::string& name, double limit) {
        for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
            for (const auto& e : events("scene", since))
                if (e.value("name", "") == name) return true;
            waitFrames(1);
        }
        return false;
    }
    // The visible nodes of the map that show `file`.
    static int shown(const View& v, const std::string& file) {
        const auto found = v.withFile(file);
        return static_cast<int>(std::count_if(found.begin(), found.end(), [](const Seen& s) { return s.visible; }));
    }
};

TEST_F(StudyRoomTest, PlaysTheFourTasksThroughNextThenMenuBackToTheMap) {
    const auto tasks = studyTasks();
    ASSERT_EQ(tasks.size(), 4u);
    openTask(1, 1);
    Level_Showing = 1; // as when the study was chosen on the map: the map comes back to it
    shotPrefix = "room_";
    for (Strategy* s : tasks) {
        SCOPED_TRACE(s->name());
        ASSERT_EQ(state()["Sub_Level"], s->task());
        const double done = s->playToCompletion(*this);
        ASSERT_GE(done, 0.0);
        // The way on: Next pulses after tasks 1 to 3; after task 4 the panel opens and
        // its Menu takes touches a second later.
        wait(std::max(0.0, done + s->celebrationDelay() + 1.2 - time()));
        const std::string wayOn = s->task() <= 3 ? "Setting_Next.png" : "Setting_Menu.png";
        const auto button = look().withFile(wayOn);
        ASSERT_FALSE(button.empty()) << "no " << wayOn;
        const double pressed = time();
        press(button.front().centre());
        release();
        ASSERT_TRUE(sceneAfter(pressed, s->task() <= 3 ? "Phase1" : "LevelScreen", 3.0)) << wayOn << " did not lead on";
    }
    for (int task = 1; task <= 4; ++task) EXPECT_EQ(state()["Level1_Sub_Level_Finished"][task], true) << task;

    // The study's view on the map: books in neat rows, no garbage, the painting back
    // on the wall, the desk cleared.
    wait(1.0);
    const View map = look();
    EXPECT_EQ(shown(map, "Phs1_MV_BookRack4.png"), 1) << "the book rack is full";
    EXPECT_EQ(shown(map, "Phs1_MV_BookRack3.png"), 0) << "no books fallen in front of it";
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(shown(map, "Floor_Cleaning_View_Dust" + std::to_string(k) + ".png"), 0) << "garbage " << k;
    for (const char* desk : {"Phs1_MV_Table_Book.png", "Phs1_MV_Table_pencil.png", "Phs1_MV_Table_Scissors.png"})
        EXPECT_EQ(shown(map, desk), 0) << desk << " still lies about";
    const auto painting = map.withFile("Phs1_MV_Painting2.png");
    ASSERT_EQ(painting.size(), 1u);
    // Hung straight, its box is as wide against its height as the picture (the oval frame, 110 x 130);
    // fallen, it is turned and its box square.
    EXPECT_NEAR(painting.front().box.size.width / painting.front().box.size.height, 110.0f / 130.0f, 0.02f);
    shot("study_finished_on_the_map");
}

class StudyInAWideWindowTest : public Player, public ::testing::WithParamInterface<Strategy*> {};

TEST_P(StudyInAWideWindowTest, PlaysToItsCompletionInA1136x640Window) {
    Strategy* s = GetParam();
    openTaskInWindow(1, s->task(), 1136, 640);
    ASSERT_EQ(state()["isIphone5"], true);
    shotPrefix = "1136x640_";
    const double done = s->playToCompletion(*this);
    ASSERT_GE(done, 0.0);
    wait(std::max(0.0, done + s->celebrationDelay() + 0.5 - time()));
    EXPECT_EQ(state()["Level1_Sub_Level_Finished"][s->task()], true);
    shot(s->name() + "_4_completed");
}

INSTANTIATE_TEST_SUITE_P(Study, StudyInAWideWindowTest, ::testing::ValuesIn(studyTasks()),
                         [](const ::testing::TestParamInfo<Strategy*>& info) { return info.param->name(); });

} // namespace
} // namespace player
