// The player's way through the living room's shoe rack. A child sees shoes on
// the floor and their partners standing on the rack: the player takes a shoe
// lying still on the floor (below the rack's lower board), finds the shoe of
// the same picture on the rack and moves it there from the floor, lifting the
// finger once the pair stands together.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

std::string shoeFile(int pair) { return wf::formatString("ShoesView_Self_Shoes%d.png", pair); }
std::string liftedFile(int pair) { return wf::formatString("ShoesView_Self_Shoes%d_Shadow.png", pair); }

// Everything below this height lies on the floor; the rack's shoes stand above it.
constexpr float kFloorTop = 310.0f;

struct Shoe {
    Seen seen;
    int pair = 0;
};

std::vector<Shoe> floorShoes(const View& v) {
    std::vector<Shoe> shoes;
    for (int k = 1; k <= 6; ++k)
        for (const Seen& s : v.withFile(shoeFile(k)))
            if (s.visible && s.onScreen() && s.actions == 0 && s.centre().y < kFloorTop) shoes.push_back({s, k});
    std::sort(shoes.begin(), shoes.end(),
              [](const Shoe& a, const Shoe& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return shoes;
}

// The pair's shoes on the rack: the one standing there and, once done, its partner.
std::vector<Seen> onRack(const View& v, int pair, bool visibleOnly = true) {
    std::vector<Seen> found;
    for (const Seen& s : v.withFile(shoeFile(pair)))
        if (s.centre().y >= kFloorTop && (s.visible || !visibleOnly)) found.push_back(s);
    return found;
}

int pairsDone(const View& v) {
    int n = 0;
    for (int k = 1; k <= 6; ++k) n += onRack(v, k).size() == 2 ? 1 : 0;
    return n;
}

class ShoeRack : public Strategy {
public:
    std::string name() const override { return "ShoeRack"; }
    int room() const override { return 2; }
    int task() const override { return 1; }
    double celebrationDelay() const override { return 1.0; }

    void repeatDemonstration(Player& p) override {
        auto [from, to] = p.watchDemonstration();
        ASSERT_NE(from, wf::Vec2()) << "no hand was seen demonstrating";
        p.press(from);
        EXPECT_TRUE(anyVisible(p.look(), liftedFile(1))) << "the demonstrated shoe was not picked up";
        const bool done = p.glideWhile(to, [&] { return pairsDone(p.look()) == 0; });
        p.release();
        EXPECT_TRUE(done) << handsMove(from, to) << " did not complete the pair";
        EXPECT_EQ(onRack(p.look(), 1).size(), 2u) << "shoe 1 stands beside its partner";
    }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        std::vector<bool> praised;
        double completedAt = -1;
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE("pair " + std::to_string(n));
            auto shoes = p.waitToFind(floorShoes);
            if (shoes.empty()) {
                ADD_FAILURE() << "no shoe on the floor to take";
                return -1;
            }
            const Shoe shoe = shoes.front();
            const View v = p.look();
            const auto partner = onRack(v, shoe.pair);
            if (partner.size() != 1) {
                ADD_FAILURE() << "pair " << shoe.pair << " has no single partner on the rack";
                return -1;
            }
            const int done = pairsDone(v);
            const double t = p.time();
            p.press(shoe.seen.centre());
            auto holding = [&] { return pairsDone(p.look()) == done; };
            if (n == 1) {
                p.glideWhile({partner[0].centre().x + 120, partner[0].centre().y - 140}, holding);
                EXPECT_TRUE(anyVisible(p.look(), liftedFile(shoe.pair))) << "the held shoe looks lifted";
                EXPECT_FALSE(anyVisible(p.look(), "Setting_Setting.png")) << "the panel hides during a drag";
            }
            const bool placed = p.glideWhile(partner[0].centre(), holding);
            const double at = p.time();
            p.release();
            EXPECT_TRUE(placed);
            p.wait(0.2);
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            if (n == 6) {
                completedAt = at;
                p.wait(1.0); // the completion comes with the next hint tick, 1 s after the last pair
                EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WOW YOU HAVE DONE A FABULOUS JOB.mp3"), 1);
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false}))
            << "praise after pairs 1, 3 and 5; the last gets the completion voice";
        EXPECT_EQ(pairsDone(p.look()), 6);
        return completedAt;
    }

    void makeWrongMoves(Player& p) override {
        p.wait(2.1);
        struct Move {
            const char* name;
            bool overAnotherPair;
        };
        for (const Move& m : {Move{"over another pair", true}, Move{"on the open floor", false}}) {
            SCOPED_TRACE(m.name);
            auto shoes = p.waitToFind(floorShoes);
            ASSERT_FALSE(shoes.empty());
            const View v = p.look();
            Shoe shoe;
            wf::Vec2 target;
            ASSERT_TRUE(chooseWrongMove(v, shoes, m.overAnotherPair, shoe, target))
                << "no path for this wrong move avoids the shoe's own pair";
            const wf::Vec2 home = shoe.seen.centre();
            p.press(home);
            p.glide(target);
            const double released = p.time();
            p.release();
            EXPECT_EQ(pairsDone(p.look()), 0) << "no pair was completed";

            // Input pauses: a touch straight away takes nothing.
            p.waitFrames(6);
            p.press(home);
            p.release();
            p.wait(0.45);
            const auto sounds = p.soundsSince(released);
            const auto hints = std::count_if(sounds.begin(), sounds.end(), isHintVoice);
            if (m.overAnotherPair) EXPECT_GE(hints, 1) << "a hint for letting go on the rack";
            else EXPECT_EQ(hints, 0) << "the open floor earns no hint";
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Tap Button.mp3"), 0)
                << "the input pause let a touch in";

            // A hint pop may be swelling it just now: look once it lies still.
            for (int i = 0; i < 5 && !floorShoes(p.look()).size(); ++i) p.wait(0.1);
            p.wait(0.25);
            const View after = p.look();
            bool back = false;
            for (const Seen& s : after.withFile(shoeFile(shoe.pair)))
                back = back ||
                    (s.visible && std::abs(s.centre().x - home.x) < 0.5f && std::abs(s.centre().y - home.y) < 0.5f &&
                     s.box.size.width == shoe.seen.box.size.width);
            EXPECT_TRUE(back) << "the shoe lies where it was taken, turned as it was";
            EXPECT_FALSE(anyVisible(after, liftedFile(shoe.pair)));
            EXPECT_TRUE(anyVisible(after, "Common_Hand_Indication.png")) << "no pair yet: the hand is back";
            EXPECT_TRUE(anyVisible(after, "Setting_Setting.png")) << "the panel is back";
        }
    }

private:
    // A shoe and a release point: on another pair's shoe, or on the open floor,
    // such that the finger's straight path never enters the shoe's own pair.
    static bool chooseWrongMove(const View& v, const std::vector<Shoe>& shoes, bool overAnotherPair, Shoe& shoe,
                                wf::Vec2& target) {
        for (const Shoe& s : shoes) {
            std::vector<wf::Vec2> candidates;
            if (overAnotherPair) {
                for (int k = 1; k <= 6; ++k)
                    if (k != s.pair)
                        for (const Seen& r : onRack(v, k)) candidates.push_back(r.centre());
            } else {
                candidates.push_back({512, 60});
            }
            for (const wf::Vec2& c : candidates) {
                bool clear = true;
                for (const Seen& own : onRack(v, s.pair, false))
                    clear = clear && !pathEnters(s.seen.centre(), c, own.box);
                if (!clear) continue;
                shoe = s;
                target = c;
                return true;
            }
        }
        return false;
    }
};

ShoeRack strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
