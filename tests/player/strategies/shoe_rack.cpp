// The player's way through the living room's shoe rack. A child sees shoes on
// the floor and their partners standing on the rack: the player takes a shoe
// lying still on the floor (below the rack's lower board), finds the shoe of
// the same picture on the rack and moves it there from the floor, lifting the
// finger once the pair stands together.
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process runs (a room in a
// row, a missing picture).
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
};

ShoeRack strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
