// The player's way through the bedroom's mirror cleaning. A child takes the
// spray bottle and sprays the mirror in strokes, one band of the glass at a
// time, until the bottle leaves and the sponge comes in; then wipes the same
// bands with the sponge. The foam cannot be seen in the dump (the bubbles fade
// in and out), so the player reads the game's bubble count from its log lines.
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process bedroom run.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

const char* const kBottle = "Phase3_Mirror_View_Spray.png";
const char* const kSponge = "Phase3_Mirror_View_Sponge.png";
const char* const kDone = "WOW THE MIRROR IS SHINING NOW .mp3";
// Where each tool works relative to the finger: the bottle's nozzle, the sponge's middle.
const wf::Vec2 kNozzle{-20.0f, 105.0f};
const wf::Vec2 kPad{0.0f, 50.0f};
// Bands of the glass that together reach every foam spot, and its width.
const float kBands[] = {250.0f, 350.0f, 450.0f, 550.0f, 620.0f};
constexpr float kLeft = 200.0f, kRight = 780.0f;

// The game's bubble count: the last "Bubble_Count=====N" it logged (-1: none yet).
int bubbles(Player& p) {
    int n = -1;
    for (const auto& e : p.events("log")) {
        const std::string text = e.value("text", "");
        if (text.rfind("Bubble_Count=====", 0) == 0) n = std::stoi(text.substr(17));
    }
    return n;
}

// A tool a finger can take: shown, at full size, on screen.
bool tool(const View& v, const std::string& file, wf::Vec2& at) {
    for (const Seen& s : v.withFile(file))
        if (s.visible && s.onScreen() && s.scale.x > 0.9f) {
            at = s.centre();
            return true;
        }
    return false;
}

// Waits (at most 2 s) for `file` to be there to take.
bool waitForTool(Player& p, const std::string& file, wf::Vec2& at) {
    return p.waitUntil([&](const View& v) { return tool(v, file, at); }, 2.0);
}

class MirrorCleaning : public Strategy {
public:
    std::string name() const override { return "MirrorCleaning"; }
    int room() const override { return 3; }
    int task() const override { return 2; }
    double celebrationDelay() const override { return 1.0; }

    // Strokes with `file` over the bands until `enough` holds; returns the strokes used (-1: no tool).
    template <class Enough>
    int strokes(Player& p, const std::string& file, wf::Vec2 offset, Enough enough, const std::string& shotName) {
        int used = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (int b = 0; b < 5; ++b) {
                if (enough()) return used;
                wf::Vec2 at;
                if (!waitForTool(p, file, at)) return enough() ? used : -1;
                ++used;
                const bool rightward = b % 2 == 0;
                const float y = kBands[b] - offset.y;
                p.press(at);
                p.glideWhile({(rightward ? kLeft : kRight) - offset.x, y}, [&] { return !enough(); });
                p.glideWhile({(rightward ? kRight : kLeft) - offset.x, y}, [&] {
                    if (used == 3 && !shotName.empty() && std::abs(p.finger().x - 512.0f) < 11.0f) p.shot(shotName);
                    return !enough();
                });
                p.release();
                p.wait(0.55); // home with a hop; input pauses 0.5 s after a release
            }
        }
        return enough() ? used : -1;
    }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("mirror_cleaning_1_built");
        const int sprayed = strokes(
            p, kBottle, kNozzle, [&] { return bubbles(p) >= 82; }, "mirror_cleaning_2_spraying");
        EXPECT_GT(sprayed, 0) << "the spray phase did not end";
        if (sprayed < 0) return -1;
        p.wait(1.0);
        wf::Vec2 at;
        EXPECT_FALSE(tool(p.look(), kBottle, at)) << "the bottle left";
        EXPECT_TRUE(tool(p.look(), kSponge, at)) << "the sponge came in";
        double completedAt = -1;
        const int wiped = strokes(
            p, kSponge, kPad,
            [&] {
                if (completedAt < 0 && bubbles(p) == 0) completedAt = p.time();
                return completedAt >= 0;
            },
            "mirror_cleaning_3_wiping");
        EXPECT_GT(wiped, 0) << "the mirror is not clean";
        if (wiped < 0) return -1;
        std::printf("[ mirror   ] sprayed in %d strokes, wiped in %d strokes\n", sprayed, wiped);
        wf::log("mirror: sprayed in %d strokes, wiped in %d strokes", sprayed, wiped);
        p.wait(std::max(0.0, completedAt + celebrationDelay() + 0.05 - p.time()));
        const auto sounds = p.soundsSince(completedAt);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kDone), 1);
        return completedAt;
    }
};

MirrorCleaning strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
