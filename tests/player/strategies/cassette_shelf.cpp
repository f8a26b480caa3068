// The player's way through the living room's cassette shelf. A child sees
// cassettes lying about the room and the shelf's empty places: the player
// takes the leftmost cassette lying still and moves it onto the nearest empty
// place it can reach without passing another, lifting the finger once the
// cassette stands on the shelf.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

// The same picture serves as loose cassette 5 and as every place on the shelf, so the file name
// alone can't tell them apart; onShelf does that by height.
constexpr const char* kShelved = "Game_View_Casstte5.png";
constexpr float kShelfY = 484.0f;

std::string cassetteFile(int k) { return wf::formatString("Game_View_Casstte%d.png", k); }
std::string liftedFile(int k) { return wf::formatString("Game_View_Casstte%d_Shadow.png", k); }

// Both limits are exclusive: a centre at y 503 counts as on the shelf, one at 504 does not.
bool onShelf(const Seen& s) { return std::abs(s.centre().y - kShelfY) < 20.0f && s.onScreen(); }

struct Cassette {
    // A copy, so its centre still gives the starting point after the cassette has been dragged
    // away.
    Seen seen;
    // Kept so that makeWrongMoves can build the file name again and find the cassette after the
    // release.
    int index = 0;
};

std::vector<Cassette> looseCassettes(const View& v) {
    std::vector<Cassette> found;
    // Cassettes with running actions are passed over, since their position may change before the
    // press. Without the onShelf test, the shelf's own pictures would come back as loose when k is
    // 5.
    for (int k = 1; k <= 10; ++k)
        for (const Seen& s : v.withFile(cassetteFile(k)))
            if (s.visible && s.onScreen() && s.actions == 0 && !onShelf(s)) found.push_back({s, k});
    // Callers rely on this order: front() is the leftmost.
    std::sort(found.begin(), found.end(),
              [](const Cassette& a, const Cassette& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return found;
}

// The shelf's places: filled ones show the standard cassette, empty ones nothing.
std::vector<Seen> places(const View& v, bool filled) {
    // An empty place is still a node in the view, only not visible, which is how it can be found
    // and aimed at.
    std::vector<Seen> found;
    for (const Seen& s : v.withFile(kShelved))
        if (onShelf(s) && s.visible == filled) found.push_back(s);
    return found;
}

int filledPlaces(const View& v) { return static_cast<int>(places(v, true).size()); }

// An empty place the finger reaches from `from` without entering another empty one first.
bool reachablePlace(const View& v, wf::Vec2 from, const Seen& target) {
    // The target is recognised by its centre and skipped; otherwise its own box would block every
    // path to it.
    for (const Seen& other : places(v, false))
        if (other.centre() != target.centre() && pathEnters(from, target.centre(), other.box)) return false;
    return true;
}

// Each of the three routines expects to begin with three filled places: the demonstration makes
// four, seven more cassettes make ten, and wrong moves must leave three.
class CassetteShelf : public Strategy {
public:
    std::string name() const override { return "CassetteShelf"; }
    int room() const override { return 2; }
    int task() const override { return 2; }
    double celebrationDelay() const override { return 1.0; }

    void repeatDemonstration(Player& p) override {
        auto [from, to] = p.watchDemonstration();
        ASSERT_NE(from, wf::Vec2()) << "no hand was seen demonstrating";
        p.press(from);
        EXPECT_TRUE(anyVisible(p.look(), liftedFile(2))) << "the demonstrated cassette was not picked up";
        // The glide ends early once the count leaves 3, so the cassette is expected to be shelved
        // while the finger is still down, before the release.
        const bool shelved = p.glideWhile(to, [&] { return filledPlaces(p.look()) == 3; });
        p.release();
        EXPECT_TRUE(shelved) << handsMove(from, to) << " put no cassette on the shelf";
        EXPECT_EQ(filledPlaces(p.look()), 4);
    }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        std::vector<bool> praised;
        double completedAt = -1;
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE("cassette " + std::to_string(n));
            // Searched afresh each round, because the previous move changes which cassettes are
            // loose and lying still.
            const auto loose = p.waitToFind(looseCassettes);
            if (loose.empty()) {
                ADD_FAILURE() << "no cassette left to take";
                return -1;
            }
            const Cassette c = loose.front();
            const View v = p.look();
            // Must outlive the drag: target points into this vector.
            const auto empty = places(v, false);
            const Seen* target = nullptr;
            float best = 1e9f;
            for (const Seen& s : empty) {
                const float d = std::hypot(s.centre().x - c.seen.centre().x, s.centre().y - c.seen.centre().y);
                // Nearest wins only if its path is clear: with a blocked place 300 away and a
                // clear one 420 away, the second is chosen. On equal distances the first found
                // stays.
                if (d < best && reachablePlace(v, c.seen.centre(), s)) {
                    best = d;
                    target = &s;
                }
            }
            if (!target) {
                ADD_FAILURE() << "no empty place to reach";
                return -1;
            }
            // Counted before the press, as the baseline for holding: in the first round it is 3,
            // and the glide stops when a fresh look shows another number.
            const int filled = filledPlaces(v);
            const double t = p.time();
            p.press(c.seen.centre());
            auto holding = [&] { return filledPlaces(p.look()) == filled; };
            if (n == 1) {
                // Stops 150 below the place, so the cassette is still held while the glow and the
                // hidden panel are checked.
                p.glideWhile({target->centre().x, target->centre().y - 150}, holding);
                EXPECT_TRUE(anyVisible(p.look(), "phs2_GameView_CD_Frame_Hint.png")) << "the shelf glows";
                EXPECT_FALSE(anyVisible(p.look(), "Setting_Setting.png")) << "the panel hides during a drag";
            }
            const bool shelved = p.glideWhile(target->centre(), holding);
            // Taken before the release and the waits, so the returned completion time is the
            // moment the last glide ended.
            const double at = p.time();
            p.release();
            EXPECT_TRUE(shelved);
            p.wait(0.2);
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            if (n == 7) {
                completedAt = at;
                EXPECT_EQ(p.heard("WOW YOU HAVE DONE A SPLENDED JOB.mp3", t), 1);
                p.wait(1.0); // the completion comes with the next hint tick, 1 s after the last cassette
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false, false}))
            << "praise after cassettes 1, 3 and 5; the last gets the completion voice";
        EXPECT_EQ(filledPlaces(p.look()), 10);
        return completedAt;
    }

    void makeWrongMoves(Player& p) override {
        p.wait(2.1);
        // Neither move may fill a place, so the second starts from the same three as the first.
        for (const bool overFilled : {true, false}) {
            SCOPED_TRACE(overFilled ? "let go over a filled place" : "let go away from the shelf");
            const auto loose = p.waitToFind(looseCassettes);
            ASSERT_FALSE(loose.empty());
            const View v = p.look();
            Cassette c;
            wf::Vec2 target;
            // An assertion that fails leaves the routine here, before the unset cassette and
            // target could be used.
            ASSERT_TRUE(chooseWrongMove(v, loose, overFilled, c, target));
            const wf::Vec2 home = c.seen.centre();
            p.press(home);
            p.glide(target);
            // Checked with the finger still down, since a place takes a cassette during the drag.
            EXPECT_EQ(filledPlaces(p.look()), 3) << "a filled place took the cassette";
            p.letGoWrongly(overFilled ? 1 : 0, home);
            const View after = p.look();
            const Seen back = after.withFile(cassetteFile(c.index)).front();
            EXPECT_NEAR(back.centre().x, home.x, 0.5f) << "the cassette is home again";
            EXPECT_NEAR(back.centre().y, home.y, 0.5f);
            EXPECT_FALSE(anyVisible(after, "phs2_GameView_CD_Frame_Hint.png"));
            EXPECT_TRUE(anyVisible(after, "Common_Hand_Indication.png")) << "nothing put away yet: the hand is back";
        }
    }

private:
    // A cassette and a release point on a filled place or on the floor, on a
    // straight path that never enters an empty place.
    static bool chooseWrongMove(const View& v, const std::vector<Cassette>& loose, bool overFilled, Cassette& c,
                                wf::Vec2& target) {
        std::vector<wf::Vec2> ends;
        if (overFilled) {
            for (const Seen& s : places(v, true)) ends.push_back(s.centre());
        } else {
            // This point lies 284 below the shelf line, far outside the 20 that onShelf allows.
            ends.push_back({600, 200});
        }
        // Takes the first clear pair, trying cassettes from left to right; c and target are
        // written only on success.
        for (const Cassette& candidate : loose)
            for (const wf::Vec2& end : ends) {
                bool clear = true;
                // Entering an empty place on the way could shelve the cassette, and the wrong move
                // would become a right one.
                for (const Seen& e : places(v, false))
                    clear = clear && !pathEnters(candidate.seen.centre(), end, e.box);
                if (!clear) continue;
                c = candidate;
                target = end;
                return true;
            }
        return false;
    }
};

CassetteShelf strategy;
// Objects in one file are initialised in order of definition, so strategy is constructed before
// its address is handed over; listed exists to make the call run at start-up.
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
