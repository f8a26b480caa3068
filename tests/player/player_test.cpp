// Every task strategy the one player does not check through the same three
// plays: the hand's demonstration repeated, the task played to its completion,
// and every wrong move. The completion is checked the same way for every task:
// the flag in `state`, the celebration burst on time, the monkey out and the
// panel pointing the way on. (The other hand on the screen and the whole game
// are the one player's: tests/player/play_headless.py.)
#include <algorithm>
#include <cmath>

#include "tests/player/strategy.h"

namespace player {
namespace {

class PlayerTest : public Player, public ::testing::WithParamInterface<Strategy*> {
protected:
    void SetUp() override {
        Player::SetUp();
        strategy = GetParam();
        openTask(strategy->room(), strategy->task());
    }
    Strategy* strategy = nullptr;
};

TEST_P(PlayerTest, RepeatsTheHandsDemonstration) { strategy->repeatDemonstration(*this); }

TEST_P(PlayerTest, PlaysTheTaskToItsCompletion) {
    const double completedAt = strategy->playToCompletion(*this);
    ASSERT_GE(completedAt, 0.0);
    const std::string flags = "Level" + std::to_string(strategy->room()) + "_Sub_Level_Finished";
    EXPECT_EQ(state()[flags][strategy->task()], true);

    wait(std::max(0.0, completedAt + strategy->celebrationDelay() + 0.1 - time()));
    const auto bursts = events("sound", completedAt);
    const auto burst = std::find_if(bursts.begin(), bursts.end(),
                                    [](const auto& e) { return e.value("file", "") == "level finish particle.mp3"; });
    ASSERT_NE(burst, bursts.end()) << "no celebration burst";
    EXPECT_NEAR((*burst)["t"].get<double>() - completedAt, strategy->celebrationDelay(), 1.5 / 60);

    const View v = look();
    const auto monkeys = v.withKind("SkeletonAnimation");
    EXPECT_TRUE(std::any_of(monkeys.begin(), monkeys.end(), [](const Seen& s) { return s.visible; }))
        << "the monkey is out";
    shot(strategy->name() + "_4_completed");

    // The way on pulses: Next after tasks 1 to 3, Menu after the last.
    const std::string wayOn = strategy->task() <= 3 ? "Setting_Next.png" : "Setting_Menu.png";
    float lo = 10, hi = 0;
    for (int f = 0; f < 70; ++f) {
        waitFrames(1);
        for (const Seen& s : look().withFile(wayOn)) {
            lo = std::min(lo, s.scale.x);
            hi = std::max(hi, s.scale.x);
        }
    }
    EXPECT_GT(hi - lo, 0.15f) << wayOn << " is not pulsing";

    // The gear folds the column out over the finished task.
    if (strategy->task() <= 3) {
        const auto gear = look().withFile("Setting_Setting.png");
        ASSERT_FALSE(gear.empty());
        press(gear.front().centre());
        release();
        wait(1.1);
        const auto menu = look().withFile("Setting_Menu.png");
        ASSERT_FALSE(menu.empty());
        EXPECT_NEAR(menu.front().scale.x, 1.0f, 1e-3) << "the column is out";
        shot(strategy->name() + "_5_panel_out");
    }
}

TEST_P(PlayerTest, WrongMovesBringTheItemHome) { strategy->makeWrongMoves(*this); }

std::vector<Strategy*> checkedHere() {
    std::vector<Strategy*> found;
    for (Strategy* s : strategies())
        if (!s->checkedByTheOnePlayer()) found.push_back(s);
    return found;
}

INSTANTIATE_TEST_SUITE_P(Tasks, PlayerTest, ::testing::ValuesIn(checkedHere()),
                         [](const ::testing::TestParamInfo<Strategy*>& info) { return info.param->name(); });

} // namespace
} // namespace player
