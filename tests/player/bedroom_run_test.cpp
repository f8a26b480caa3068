// The whole bedroom in one run, as a child plays it: the four tasks in a row,
// each finished by its strategy and left through the pulsing Next button; after
// the fourth the panel opens and its pulsing Menu button leads back to the room
// map, whose bedroom now shows every task's finished look.
#include <algorithm>

#include "engine/base/log.h"
#include "game/app/globals.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

class BedroomRun : public Player {};

// A shown panel button, waiting (at most 2 s) until it takes touches and stands out.
bool button(Player& p, const std::string& file, wf::Vec2& at) {
    for (int i = 0; i < 40; ++i) {
        for (const Seen& s : p.look().withFile(file))
            if (s.visible && s.onScreen() && s.scale.x > 0.5f) {
                at = s.centre();
                return true;
            }
        p.wait(0.05);
    }
    return false;
}

bool waitForScreen(Player& p, const std::string& screen, double seconds) {
    return p.waitUntil([&](const View& v) { return v.screen == screen; }, seconds);
}

TEST_F(BedroomRun, FourTasksThroughNextThenMenuToTheFinishedBedroomOnTheMap) {
    std::vector<Strategy*> tasks;
    for (Strategy* s : strategies())
        if (s->room() == 3) tasks.push_back(s);
    std::sort(tasks.begin(), tasks.end(), [](Strategy* a, Strategy* b) { return a->task() < b->task(); });
    ASSERT_EQ(tasks.size(), 4u);
    openTask(3, 1);
    Level_Showing = 3; // as the map leaves it when it opens the bedroom: it comes back to this storey
    for (Strategy* task : tasks) {
        SCOPED_TRACE(task->name());
        ASSERT_EQ(state()["Sub_Level"], task->task());
        ASSERT_GE(task->playToCompletion(*this), 0.0);
        EXPECT_EQ(state()["Level3_Sub_Level_Finished"][task->task()], true);
        wait(1.2); // the celebration; after the last task the column folds out and takes touches after 1 s
        wf::Vec2 at;
        const bool last = task->task() == 4;
        ASSERT_TRUE(button(*this, last ? "Setting_Menu.png" : "Setting_Next.png", at));
        press(at);
        release();
        ASSERT_TRUE(waitForScreen(*this, last ? "LevelScreen" : "Phase3", 2.5));
        if (!last) wait(0.1);
    }
    const auto flags = state()["Level3_Sub_Level_Finished"];
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(flags[t], true) << "task " << t;
    wait(1.5);
    const View map = look();
    // The bedroom's view: no dirt on the floor or the mirror, the shelf tidy, no clothes about.
    auto shown = [&](const std::string& file) {
        const auto found = map.withFile(file);
        return std::any_of(found.begin(), found.end(), [](const Seen& s) { return s.visible; });
    };
    EXPECT_FALSE(shown("Phase3_MainView_Dirt.png"));
    EXPECT_FALSE(shown("Phas3_MV_Mirror_Dirt.png"));
    EXPECT_TRUE(shown("Phs3_MV_BookRack2.png"));
    EXPECT_FALSE(shown("Phs3_MV_BookRack1.png"));
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(shown(wf::formatString("Phase3_Dirty_Cloth%d.png", k))) << k;
    EXPECT_TRUE(shown("Phs3_MV_Basket_Dresses.png")) << "the clothes are in the basket";
    shot("bedroom_run_map");
}

} // namespace
} // namespace player
