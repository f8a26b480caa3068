// The player's way through the study's picture-frame task. A child sees the
// frames on the low shelf and one outline in the middle of the wall: the
// player takes the frame whose picture belongs to that outline (the same shape)
// and drags it onto the outline, lifting the finger once it is hung (the
// small burst's sound is the sign), then waits for the wall to bring the next.
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process study runs.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

std::string frameFile(int picture) { return wf::formatString("Frame_View_Frame%d.png", picture); }
std::string outlineFile(int picture) { return wf::formatString("Frame_View_Frame_Shadow%d.png", picture); }
const char* const kBurst = "particle 1.mp3";

struct Frame {
    Seen seen;
    int picture = 0;
};

// Frames on the shelf a finger can take (small, lying still), left to right.
std::vector<Frame> shelfFrames(const View& v) {
    std::vector<Frame> found;
    for (int p = 1; p <= 8; ++p)
        for (const Seen& s : v.withFile(frameFile(p)))
            if (s.visible && s.onScreen() && s.actions == 0 && s.scale.x < 0.5f) found.push_back({s, p});
    std::sort(found.begin(), found.end(),
              [](const Frame& a, const Frame& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return found;
}

// The outline at rest in the middle of the wall (picture 0: none): the only one
// at rest on screen, the others wait off screen to the right or have gone left.
Frame middleOutline(const View& v) {
    for (int p = 1; p <= 8; ++p)
        for (const Seen& s : v.withFile(outlineFile(p)))
            if (s.actions == 0 && s.onScreen()) return {s, p};
    return {};
}

// Waits (at most 3 s) for an outline at rest in the middle and its frame on the shelf.
bool waitForTurn(Player& p, Frame& outline, Frame& frame) {
    return p.waitUntil([&](const View& v) {
        outline = middleOutline(v);
        for (const Frame& f : shelfFrames(v))
            if (outline.picture != 0 && f.picture == outline.picture) {
                frame = f;
                return true;
            }
        return false;
    });
}

class PictureFrames : public Strategy {
public:
    std::string name() const override { return "PictureFrames"; }
    int room() const override { return 1; }
    int task() const override { return 3; }
    double celebrationDelay() const override { return 1.0; }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("picture_frames_1_built");
        std::vector<bool> praised;
        double completedAt = -1;
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            Frame outline, frame;
            if (!waitForTurn(p, outline, frame)) {
                ADD_FAILURE() << "no outline at rest in the middle, or no frame for it";
                return -1;
            }
            const double t = p.time();
            p.press(frame.seen.centre());
            auto stillHeld = [&] { return p.heard(kBurst, t) == 0; };
            if (n == 1) {
                // A third of the way up, short of the outline: the frame floats above the finger.
                p.glideWhile(frame.seen.centre() + (outline.seen.centre() - frame.seen.centre()) * 0.3f, stillHeld);
                if (stillHeld()) {
                    EXPECT_FALSE(anyVisible(p.look(), "Setting_Setting.png")) << "the panel hides during a drag";
                    p.shot("picture_frames_2_held");
                }
            }
            const bool hung = p.glideWhile(outline.seen.centre(), stillHeld);
            const double at = p.time();
            p.release();
            EXPECT_TRUE(hung);
            p.wait(0.5);
            // On the wall the frame has its full size, right on its outline.
            bool onWall = false;
            for (const Seen& s : p.look().withFile(frameFile(frame.picture)))
                onWall = onWall ||
                    (std::abs(s.scale.x - 1.0f) < 1e-3f && std::abs(s.centre().x - outline.seen.centre().x) < 0.5f);
            EXPECT_TRUE(onWall) << "the frame is not hung on the wall at full size";
            if (n == 1) {
                p.wait(0.75); // 1.25 s after the hang: the wall scrolls
                p.shot("picture_frames_3_wall_scrolling");
            }
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            if (n == 4) {
                completedAt = at;
                EXPECT_EQ(p.heard("WOW YOU ARRANGE THE FRAMES PERFECTLY.mp3", t), 1);
            } else {
                p.wait(1.1); // the next outline comes to rest in the middle
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false}))
            << "praise after frames 1 and 3; the last gets the completion voice";

        // The wall goes back to where it started: the first outline with its frame in the middle.
        p.wait(std::max(0.0, completedAt + 1.0 + 1.6 - p.time()));
        const Frame first = middleOutline(p.look());
        EXPECT_TRUE(first.picture == 1 || first.picture == 2) << "outline " << first.picture << " is in the middle";
        return completedAt;
    }
};

PictureFrames strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
