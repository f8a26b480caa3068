// The player's way through the bedroom's floor vacuum. A child takes the
// cleaner by its grip and sweeps the floor in strokes, one row of the room at a
// time, lifting the finger between strokes as the cleaner goes home; rows it
// missed get another stroke. The player counts the checkpoints the game has
// ticked from the dump (they lie under the background, at scale 0 once ticked).
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process bedroom run.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

const char* const kCleaner = "phs3_CleanerView_Cleaner.png";
const char* const kCheckpoint = "New_Snow_Falling.png";
const char* const kGoodGoing = "GOOD GOING.mp3";
const char* const kDone = "WOW THE FLOOR IS TOTALY CLEAN NOW.mp3";
// The nozzle works 20 left of and 120 below the finger; the rows lie at y 480 .. 80.
constexpr float kNozzleBelow = 120.0f;

int ticked(const View& v) {
    int n = 0;
    for (const Seen& s : v.withFile(kCheckpoint))
        if (s.scale.x == 0.0f) ++n;
    return n;
}

std::vector<wf::Vec2> openCheckpoints(const View& v) {
    std::vector<wf::Vec2> out;
    for (const Seen& s : v.withFile(kCheckpoint))
        if (s.scale.x > 0.5f && s.scale.x < 1.5f) out.push_back(s.centre()); // not the brush, scaled 2 x 1
    return out;
}

// The cleaner's grip, where a child takes it: 80 left of its centre.
bool grip(const View& v, wf::Vec2& at) {
    for (const Seen& s : v.withFile(kCleaner))
        if (s.visible && s.onScreen()) {
            at = {s.centre().x - 80.0f, s.centre().y};
            return true;
        }
    return false;
}

class FloorVacuum : public Strategy {
public:
    std::string name() const override { return "FloorVacuum"; }
    int room() const override { return 3; }
    int task() const override { return 1; }
    double celebrationDelay() const override { return 0.5; }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("floor_vacuum_1_built");
        // Every "GOOD GOING" with the checkpoints ticked when it sounded.
        std::vector<int> goodGoingAt;
        double heard = p.time();
        bool firstTicked = false, firstChecked = false;
        auto listen = [&] {
            const auto sounds = p.soundsSince(heard);
            heard = p.time() + 0.5 / 60;
            const int n = ticked(p.look());
            for (const std::string& s : sounds)
                if (s == kGoodGoing) goodGoingAt.push_back(n);
            return std::count(sounds.begin(), sounds.end(), kDone) > 0;
        };
        double completedAt = -1;
        strokes = 0;
        for (int pass = 0; pass < 3 && completedAt < 0; ++pass) {
            for (int row = 0; row < 5 && completedAt < 0; ++row) {
                const float y = 480.0f - 100.0f * static_cast<float>(row) + kNozzleBelow;
                // Only rows with checkpoints left get a stroke on later passes.
                const auto open = openCheckpoints(p.look());
                if (pass > 0 && std::none_of(open.begin(), open.end(), [&](wf::Vec2 c) {
                        return std::abs(c.y - (y - kNozzleBelow)) < 1.0f;
                    }))
                    continue;
                wf::Vec2 at;
                if (!grip(p.look(), at)) {
                    ADD_FAILURE() << "no cleaner to take";
                    return -1;
                }
                ++strokes;
                const bool rightward = row % 2 == 0;
                p.press(at);
                if (!firstChecked) {
                    // One step first: does the very first move of the cleaner reach a checkpoint?
                    int steps = 0;
                    p.glideWhile({rightward ? 100.0f : 1000.0f, y}, [&] {
                        listen();
                        return steps++ < 1;
                    });
                    firstTicked = ticked(p.look()) > 0;
                    firstChecked = true;
                }
                bool done = p.glideWhile({rightward ? 100.0f : 1000.0f, y}, [&] { return !listen(); });
                if (!done) done = p.glideWhile({rightward ? 1020.0f : 80.0f, y}, [&] { return !listen(); });
                if (!done && strokes == 3) { p.shot("floor_vacuum_2_half_done"); }
                if (done) completedAt = p.time();
                p.release();
                p.wait(0.55); // home with a hop; input pauses 0.5 s after a release
                if (!done && listen()) completedAt = p.time();
            }
        }
        if (completedAt < 0) {
            ADD_FAILURE() << "the floor was not clean after " << strokes << " strokes";
            return -1;
        }
        strokesNeeded = strokes;
        std::vector<int> expected = {10, 20, 30, 40};
        if (!firstTicked) expected.insert(expected.begin(), 0);
        EXPECT_EQ(goodGoingAt, expected) << "\"GOOD GOING\" at 10, 20, 30, 40 checkpoints (and at 0 when the first "
                                            "move ticked nothing), never at 50";
        goodGoingCount = static_cast<int>(goodGoingAt.size());
        EXPECT_EQ(ticked(p.look()), 50);
        EXPECT_TRUE(openCheckpoints(p.look()).empty());
        wf::log("floor vacuum: clean after %d strokes, GOOD GOING %d times", strokesNeeded, goodGoingCount);
        std::printf("[ floor    ] clean after %d strokes; GOOD GOING %d times\n", strokesNeeded, goodGoingCount);
        return completedAt;
    }

    int strokes = 0, strokesNeeded = 0, goodGoingCount = 0;
};

FloorVacuum strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
