// The player's way through the study's picture-frame task. A child sees the
// frames on the low shelf and one outline in the middle of the wall: the
// player takes the frame whose picture belongs to that outline (the same shape)
// and drags it onto the outline, lifting the finger once it is hung (the
// small burst's sound is the sign), then waits for the wall to bring the next.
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

// The outline on its way in from the right to the middle at `middleX` while the
// wall scrolls (the nearest moving one right of it), with the picture it is drawn for.
Frame comingOutline(const View& v, float middleX) {
    Frame coming;
    for (int p = 1; p <= 8; ++p)
        for (const Seen& s : v.withFile(outlineFile(p)))
            if (s.actions > 0 && s.centre().x > middleX + 0.5f &&
                (coming.picture == 0 || s.centre().x < coming.seen.centre().x))
                coming = {s, p};
    return coming;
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

bool isHomeAt(const View& v, int picture, wf::Vec2 home) {
    for (const Seen& s : v.withFile(frameFile(picture)))
        if (std::abs(s.centre().x - home.x) < 0.5f && std::abs(s.centre().y - home.y) < 0.5f) return true;
    return false;
}

class PictureFrames : public Strategy {
public:
    std::string name() const override { return "PictureFrames"; }
    int room() const override { return 1; }
    int task() const override { return 3; }
    double celebrationDelay() const override { return 1.0; }

    void repeatDemonstration(Player& p) override {
        const auto move = p.copyHand(kBurst);
        ASSERT_TRUE(move.seen) << "no hand was seen demonstrating";
        EXPECT_TRUE(move.picked) << "the hand's start is on no frame";
        EXPECT_TRUE(move.succeeded) << handsMove(move.from, move.to) << " hung no frame";
    }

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

    void makeWrongMoves(Player& p) override {
        p.wait(2.1);
        {
            SCOPED_TRACE("a frame that fits a later outline");
            Frame outline, fitting;
            ASSERT_TRUE(waitForTurn(p, outline, fitting));
            Frame other;
            for (const Frame& f : shelfFrames(p.look()))
                if (f.picture != outline.picture) other = f;
            ASSERT_NE(other.picture, 0);
            wrongRelease(p, other, outline.seen.centre(), "it stays in the finger over the outline");
        }
        {
            SCOPED_TRACE("a frame dropped during the wall's scroll");
            Frame outline, frame;
            ASSERT_TRUE(waitForTurn(p, outline, frame));
            const double t = p.time();
            p.press(frame.seen.centre());
            p.glideWhile(outline.seen.centre(), [&] { return p.heard(kBurst, t) == 0; });
            p.release();
            ASSERT_EQ(p.heard(kBurst, t), 1) << "the first frame was not hung";
            // Touch is back 1 s after the hang, as the wall starts to move.
            p.wait(1.05);
            const View v = p.look();
            const Frame coming = comingOutline(v, outline.seen.centre().x);
            ASSERT_NE(coming.picture, 0) << "the wall is not scrolling";
            Frame next;
            for (const Frame& f : shelfFrames(v))
                if (f.picture == coming.picture) next = f;
            ASSERT_NE(next.picture, 0);
            // Take the frame that fits the coming outline up onto the wall, and let go while the outline still moves.
            const wf::Vec2 home = next.seen.centre();
            const double picked = p.time();
            p.press(home);
            auto overTheComingOutline = [&] {
                const Frame moving = comingOutline(p.look(), outline.seen.centre().x);
                return moving.picture == coming.picture && moving.seen.box.containsPoint(p.finger());
            };
            // The finger goes up onto the wall, to meet the outline on its way; held still, the outline
            // may still come to it.
            bool over = p.glideWhile({600, 360}, [&] { return !overTheComingOutline(); });
            for (int f = 0; f < 30 && !over && comingOutline(p.look(), outline.seen.centre().x).picture != 0; ++f) {
                p.waitFrames(1);
                over = overTheComingOutline();
            }
            const bool released = over;
            const double at = p.time();
            p.release();
            p.wait(0.6);
            if (over) {
                const auto sounds = p.soundsSince(at);
                EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), isHintVoice), 1);
                EXPECT_EQ(p.heard(kBurst, picked), 0) << "a frame was hung during the scroll";
                EXPECT_TRUE(isHomeAt(p.look(), next.picture, home)) << "the frame is back on the shelf";
            }
            EXPECT_TRUE(released) << "the outline came to rest before the finger was over it";
        }
    }

private:
    // Drags `frame` to `to`, checks that nothing is hung, releases there and checks
    // the answer: one hint voice, input paused, the frame home again.
    static void wrongRelease(Player& p, const Frame& frame, wf::Vec2 to, const char* what) {
        const wf::Vec2 home = frame.seen.centre();
        const double t = p.time();
        p.press(home);
        p.glide(to);
        EXPECT_EQ(p.heard(kBurst, t), 0) << what;
        p.letGoWrongly(1, home);
        EXPECT_TRUE(isHomeAt(p.look(), frame.picture, home)) << "the frame is back where it was taken";
        EXPECT_TRUE(anyVisible(p.look(), "Setting_Setting.png")) << "the panel is back";
    }
};

PictureFrames strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
