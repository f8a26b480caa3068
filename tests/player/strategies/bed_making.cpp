// The player's way through the bedroom's bed making. A child carries each dirty
// cloth to the laundry basket (the arrow points at it while a cloth is held),
// the loose pillow into the outline that lights up on the bed, the teddy into
// its faint outline on the shelf, and then taps the pulsing sheet.
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process bedroom run.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

const char* const kPillow = "Phase3_4_Pillow.png";
const char* const kTeddy = "Phase3_MainView_Teddy.png";
const char* const kOutline = "Phs3_DressView_basket_Hint.png";
const char* const kBasket = "Phs3_MV_Basket_back.png";
const char* const kArrow = "Indication2.png";

std::string clothFile(int k) { return wf::formatString("Phase3_Dirty_Cloth%d.png", k); }

std::vector<Seen> visibleWith(const View& v, const std::string& file) {
    std::vector<Seen> out;
    for (const Seen& s : v.withFile(file))
        if (s.visible && s.onScreen()) out.push_back(s);
    return out;
}

// The dirty clothes still lying about (not flying into the basket), still and full size.
std::vector<Seen> looseClothes(const View& v) {
    std::vector<Seen> out;
    for (int k = 1; k <= 6; ++k)
        for (const Seen& s : visibleWith(v, clothFile(k)))
            if (s.actions == 0 && s.scale.x > 0.99f) out.push_back(s);
    return out;
}

// The pillow that is not yet on the bed.
std::vector<Seen> loosePillow(const View& v) {
    std::vector<Seen> out;
    for (const Seen& s : visibleWith(v, kPillow))
        if (s.centre().y < 420 && s.actions == 0) out.push_back(s);
    return out;
}

std::vector<Seen> looseTeddy(const View& v) {
    std::vector<Seen> out;
    for (const Seen& s : visibleWith(v, kTeddy))
        if (s.centre().y < 400 && s.actions == 0) out.push_back(s);
    return out;
}

bool sheetMade(const View& v) { return !visibleWith(v, "Phase3_4_BedSheet2.png").empty(); }

// Carries the item at `from` until the finger is in `target`'s box; true when it was put away
// (its small burst sounded).
template <class Target>
bool carry(Player& p, wf::Vec2 from, Target target) {
    const double t = p.time();
    p.press(from);
    wf::Vec2 to;
    if (!target(p.look(), to)) {
        p.release();
        return false;
    }
    auto notYet = [&] {
        const auto sounds = p.soundsSince(t);
        return std::count(sounds.begin(), sounds.end(), "particle 1.mp3") == 0;
    };
    p.glideWhile(to, notYet);
    p.waitFrames(1);
    p.release();
    return !notYet();
}

bool toBasket(const View& v, wf::Vec2& to) {
    const auto basket = visibleWith(v, kBasket);
    if (basket.empty() || visibleWith(v, kArrow).empty()) return false; // the arrow points at the basket
    to = basket.front().centre();
    return true;
}

bool toOutline(const View& v, wf::Vec2& to) {
    const auto outline = visibleWith(v, kOutline);
    if (outline.empty()) return false;
    to = outline.front().centre();
    return true;
}

bool toTeddyPlace(const View& v, wf::Vec2& to) {
    for (const Seen& s : visibleWith(v, kTeddy))
        if (s.centre().y > 450) { // the faint teddy on the shelf, shown while the teddy is held
            to = s.centre();
            return true;
        }
    return false;
}

class BedMaking : public Strategy {
public:
    std::string name() const override { return "BedMaking"; }
    int room() const override { return 3; }
    int task() const override { return 4; }
    double celebrationDelay() const override { return 1.0; }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("bed_making_1_built");
        std::vector<bool> praised;
        auto record = [&](double t) {
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
        };
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE("cloth " + std::to_string(n));
            const auto clothes = p.waitToFind(looseClothes);
            if (clothes.empty()) {
                ADD_FAILURE() << "no cloth to take";
                return -1;
            }
            const double t = p.time();
            if (n == 1) {
                // Half way to the basket, for a look at the held cloth and the arrow.
                p.press(clothes.front().centre());
                EXPECT_FALSE(visibleWith(p.look(), kArrow).empty()) << "the arrow points at the basket";
                p.glide({clothes.front().centre().x - 60.0f, clothes.front().centre().y + 40.0f});
                EXPECT_TRUE(visibleWith(p.look(), "Setting_Setting.png").empty()) << "the panel hides during a drag";
                p.shot("bed_making_2_held");
                p.release();
                p.wait(0.6);
                continue;
            }
            EXPECT_TRUE(carry(p, clothes.front().centre(), toBasket));
            p.wait(0.3);
            record(t);
        }
        const auto clothes = p.waitToFind(looseClothes);
        if (clothes.size() != 1u) {
            ADD_FAILURE() << clothes.size() << " clothes left, not the first one alone";
            return -1;
        }
        double t = p.time();
        EXPECT_TRUE(carry(p, clothes.front().centre(), toBasket)) << "the first cloth, taken again";
        p.wait(0.3);
        record(t);

        const auto pillow = p.waitToFind(loosePillow);
        if (pillow.empty()) {
            ADD_FAILURE() << "no loose pillow";
            return -1;
        }
        t = p.time();
        EXPECT_TRUE(carry(p, pillow.front().centre(), toOutline)) << "the pillow went onto the bed";
        p.wait(0.3);
        record(t);
        EXPECT_TRUE(loosePillow(p.look()).empty());

        const auto teddy = p.waitToFind(looseTeddy);
        if (teddy.empty()) {
            ADD_FAILURE() << "no teddy";
            return -1;
        }
        t = p.time();
        EXPECT_TRUE(carry(p, teddy.front().centre(), toTeddyPlace)) << "the teddy went onto its shelf";
        p.wait(0.3);
        record(t);
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false, true, false}))
            << "the eight moves before the sheet: praise after the 1st, 3rd, 5th and 7th";

        // The arrow now points at the pulsing sheet; a tap makes the bed.
        const View ready = p.look();
        const auto arrow = visibleWith(ready, kArrow);
        const auto sheet = visibleWith(ready, "Phase3_4_BedSheet1.png");
        if (arrow.empty() || sheet.empty()) {
            ADD_FAILURE() << "no arrow at the sheet";
            return -1;
        }
        EXPECT_NEAR(arrow.front().centre().x, sheet.front().centre().x, 30.0f) << "the arrow points at the sheet";
        p.shot("bed_making_3_sheet");
        t = p.time();
        p.press({sheet.front().centre().x + 80.0f, sheet.front().centre().y - 30.0f});
        p.release();
        const double completedAt = p.time();
        EXPECT_TRUE(sheetMade(p.look())) << "the bed is made";
        const auto sounds = p.soundsSince(t);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WOW THE ROOM IS CLEAN NOW .mp3"), 1);
        p.wait(celebrationDelay() + 0.05);
        return completedAt;
    }
};

BedMaking strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
