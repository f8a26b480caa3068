// The player's way through the study's garbage task. A child sees the pieces
// on the floor and the dust bin: the player takes a piece that lies still and
// drags it to the middle of the bin, lifting the finger once the piece has
// jumped in (its sound, "put in dust bin", is the sign).
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process runs (a room in a
// row, a missing picture).
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/player/strategy.h"

namespace player {
namespace {

const char* const kDust[] = {"Floor_Cleaning_View_Dust1.png", "Floor_Cleaning_View_Dust2.png",
                             "Floor_Cleaning_View_Dust3.png"};
const char* const kBin = "Phase1_MainView_Dustbin.png";
const char* const kThrowSound = "put in dust bin.mp3";

// Pieces a finger can take: on the floor, grown in, lying still; left to right.
std::vector<Seen> pieces(const View& v) {
    std::vector<Seen> found;
    for (const char* file : kDust)
        for (const Seen& s : v.withFile(file))
            if (s.visible && s.onScreen() && s.actions == 0 && s.scale.x != 0) found.push_back(s);
    std::sort(found.begin(), found.end(), [](const Seen& a, const Seen& b) { return a.box.origin.x < b.box.origin.x; });
    return found;
}

int piecesOnTheFloor(const View& v) {
    int n = 0;
    for (const char* file : kDust)
        for (const Seen& s : v.withFile(file)) n += s.visible && s.scale.x != 0 ? 1 : 0;
    return n;
}

class Garbage : public Strategy {
public:
    std::string name() const override { return "Garbage"; }
    int room() const override { return 1; }
    int task() const override { return 2; }
    double celebrationDelay() const override { return 1.0; }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("garbage_1_built");
        std::vector<bool> praised;
        double completedAt = -1;
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE("piece " + std::to_string(n));
            const auto found = p.waitToFind(pieces);
            if (found.empty()) {
                ADD_FAILURE() << "no piece to take";
                return -1;
            }
            const View v = p.look();
            const wf::Vec2 bin = v.withFile(kBin).front().centre();
            const double t = p.time();
            p.press(found.front().centre());
            auto stillHeld = [&] { return p.heard(kThrowSound, t) == 0; };
            if (n == 1) {
                // Halfway to the bin: the piece floats above the finger and the panel has gone.
                p.glideWhile((found.front().centre() + bin) * 0.5f, stillHeld);
                const View held = p.look();
                EXPECT_FALSE(anyVisible(held, "Setting_Setting.png")) << "the panel hides during a drag";
                p.shot("garbage_2_held");
            }
            const bool thrown = p.glideWhile(bin, stillHeld);
            const double at = p.time();
            p.release();
            EXPECT_TRUE(thrown);
            p.wait(0.6); // the piece jumps in and shrinks away
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            EXPECT_EQ(piecesOnTheFloor(p.look()), 7 - n);
            if (n == 7) {
                completedAt = at;
                EXPECT_EQ(p.heard("WOW YOU CLEANED EVERYTHING.mp3", t) +
                              p.heard("WOW NO MORE GARBAGE ON THE FLOOR.mp3", t),
                          1);
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false, false}))
            << "praise after pieces 1, 3 and 5; the last gets a completion voice";
        // The completion sequence follows the last move after a second.
        p.wait(std::max(0.0, completedAt + celebrationDelay() + 0.05 - p.time()));
        return completedAt;
    }
};

Garbage strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
