// The player's way through the living room's toy boxes. A child carries each
// toy lying about into its box: toys 1 to 6 belong in box 1 and toys 7 to 10
// in box 2, whichever side each box stands on. The player takes the leftmost
// toy lying still outside the boxes and moves it onto the front of its box,
// lifting the finger once the toy jumps in.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

std::string toyFile(int toy) { return wf::formatString("Phase2_MainView_Toy%d.png", toy); }
std::string shadowFile(int toy) { return wf::formatString("Phase2_MainView_Toy%d_Shadow.png", toy); }
std::string frontFile(int box) { return wf::formatString("Phase2_MainView_Toy_Box%d_Front.png", box); }
int boxOf(int toy) { return toy <= 6 ? 1 : 2; }

struct Toy {
    Seen seen;
    int index = 0;
};

wf::Rect boxFront(const View& v, int box) {
    const auto fronts = v.withFile(frontFile(box));
    return fronts.empty() ? wf::Rect() : fronts.front().box;
}

bool inABox(const View& v, wf::Vec2 p) { return boxFront(v, 1).containsPoint(p) || boxFront(v, 2).containsPoint(p); }

// Toys lying still outside the boxes, left to right.
std::vector<Toy> looseToys(const View& v) {
    std::vector<Toy> toys;
    for (int k = 1; k <= 10; ++k)
        for (const Seen& s : v.withFile(toyFile(k)))
            if (s.visible && s.onScreen() && s.actions == 0 && !inABox(v, s.centre())) toys.push_back({s, k});
    std::sort(toys.begin(), toys.end(),
              [](const Toy& a, const Toy& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return toys;
}

int toysInBoxes(const View& v) {
    int n = 0;
    for (int k = 1; k <= 10; ++k)
        for (const Seen& s : v.withFile(toyFile(k))) n += inABox(v, s.centre()) && s.actions == 0 ? 1 : 0;
    return n;
}

// The toy starts its jump into a box: it runs actions while the finger is still down.
bool jumpsIn(const View& v, int toy) {
    const auto seen = v.withFile(toyFile(toy));
    return !seen.empty() && seen.front().actions > 0;
}

class ToyBoxes : public Strategy {
public:
    std::string name() const override { return "ToyBoxes"; }
    int room() const override { return 2; }
    int task() const override { return 4; }
    double celebrationDelay() const override { return 1.0; }

    void repeatDemonstration(Player& p) override {
        auto [from, to] = p.watchDemonstration();
        ASSERT_NE(from, wf::Vec2()) << "no hand was seen demonstrating";
        p.press(from);
        p.glide({from.x, from.y + 10}); // the toy follows the finger and leaves its shadow on the floor
        EXPECT_FALSE(anyVisible(p.look(), shadowFile(1))) << "the demonstrated toy was not picked up";
        const bool in = p.glideWhile(to, [&] { return !jumpsIn(p.look(), 1); });
        p.release();
        EXPECT_TRUE(in) << handsMove(from, to) << " did not put toy 1 away";
        p.wait(1.0);
        EXPECT_TRUE(boxFront(p.look(), 1).containsPoint(p.look().withFile(toyFile(1)).front().centre()))
            << "toy 1 lies in box 1";
    }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        std::vector<bool> praised;
        double completedAt = -1;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE("toy " + std::to_string(n));
            auto toys = p.waitToFind(looseToys);
            if (toys.empty()) {
                ADD_FAILURE() << "no toy left to take";
                return -1;
            }
            const Toy toy = toys.front();
            const wf::Rect box = boxFront(p.look(), boxOf(toy.index));
            const double t = p.time();
            p.press(toy.seen.centre());
            const bool in = p.glideWhile({box.getMidX(), box.getMidY()}, [&] { return !jumpsIn(p.look(), toy.index); });
            const double at = p.time();
            p.release();
            EXPECT_TRUE(in);
            p.wait(0.2);
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            if (n == 10) {
                completedAt = at;
                EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WOW YOU HAVE DONE A SPLENDED JOB.mp3"), 1);
                p.wait(1.0); // the completion comes with the next hint tick, 1 s after the last toy
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false}))
            << "praise after toys 1, 3, 5, 7 and 9; the last gets the completion voice";
        p.wait(0.6);
        EXPECT_EQ(toysInBoxes(p.look()), 10);
        return completedAt;
    }

    void makeWrongMoves(Player& p) override {
        p.wait(2.1);
        for (const WrongMove& m : {WrongMove{"let go over the wrong box", 1}, WrongMove{"let go on the floor", 0}}) {
            SCOPED_TRACE(m.name);
            auto toys = p.waitToFind(looseToys);
            ASSERT_FALSE(toys.empty());
            const View v = p.look();
            Toy toy;
            wf::Vec2 target;
            ASSERT_TRUE(chooseRelease(v, toys, m.hints == 1, toy, target));
            const wf::Vec2 home = toy.seen.centre();
            p.press(home);
            p.glide(target);
            const double released = p.time();
            p.release();
            p.waitFrames(6);
            p.press(home); // the input pause takes no touch
            p.release();
            p.wait(0.5);
            const auto sounds = p.soundsSince(released);
            EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), isHintVoice), m.hints);
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Tap Button.mp3"), 0)
                << "the input pause let a touch in";
            const View after = p.look();
            const Seen back = after.withFile(toyFile(toy.index)).front();
            EXPECT_NEAR(back.centre().x, home.x, 0.5f) << "the toy is home again";
            EXPECT_NEAR(back.centre().y, home.y, 0.5f);
            EXPECT_TRUE(anyVisible(after, shadowFile(toy.index))) << "with its shadow";
            EXPECT_TRUE(anyVisible(after, "Common_Hand_Indication.png")) << "no toy put away yet: the hand is back";
            EXPECT_EQ(toysInBoxes(after), 0);
        }

        // Across the wrong box to the right one: passing over the wrong box does nothing.
        SCOPED_TRACE("across the wrong box");
        auto toys = p.waitToFind(looseToys);
        ASSERT_FALSE(toys.empty());
        const View v = p.look();
        Toy toy;
        wf::Vec2 overWrong;
        ASSERT_TRUE(chooseRelease(v, toys, true, toy, overWrong));
        const wf::Rect right = boxFront(v, boxOf(toy.index));
        p.press(toy.seen.centre());
        const bool early = p.glideWhile(overWrong, [&] { return !jumpsIn(p.look(), toy.index); });
        EXPECT_FALSE(early) << "the wrong box took the toy";
        const bool in = p.glideWhile({right.getMidX(), right.getMidY()}, [&] { return !jumpsIn(p.look(), toy.index); });
        p.release();
        EXPECT_TRUE(in) << "its own box did not take it";
        p.wait(1.0);
        EXPECT_EQ(toysInBoxes(p.look()), 1);
    }

private:
    // A toy and a release point over the wrong box or on the open floor, on a
    // straight path that never enters the toy's own box.
    static bool chooseRelease(const View& v, const std::vector<Toy>& toys, bool overWrongBox, Toy& toy,
                              wf::Vec2& target) {
        for (const Toy& t : toys) {
            const wf::Rect wrong = boxFront(v, 3 - boxOf(t.index));
            const wf::Vec2 c = overWrongBox ? wf::Vec2(wrong.getMidX(), wrong.getMidY()) : wf::Vec2(700, 300);
            if (pathEnters(t.seen.centre(), c, boxFront(v, boxOf(t.index)))) continue;
            toy = t;
            target = c;
            return true;
        }
        return false;
    }
};

ToyBoxes strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
