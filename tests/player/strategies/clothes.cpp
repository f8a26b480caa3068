// The player's way through the bedroom's clothes task. A child takes the
// leftmost piece that lies still on the shelf and carries it, hanging above
// the finger, to what lights up when it is held: a glowing free place of a
// basket for a nappy or a sock, a pulsing empty hanger for a dress.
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

constexpr float kLift = 80.0f; // the held piece hangs this far above the finger
const char* const kHint = "Phs3_DressView_basket_Hint.png";
const char* const kHanger = "Phs3_DressView_Dress_Hanging_Stick.png";

struct Piece {
    Seen seen;
    std::string file;
};

bool inBaskets(const Seen& s) { return s.centre().x > 600 && s.centre().y > 220; }

// Pieces on the shelf a finger can take: on screen, lying still, left to right.
std::vector<Piece> shelfPieces(const View& v) {
    std::vector<Piece> pieces;
    for (const Seen& s : v.nodes) {
        const bool piece =
            s.file.rfind("Pamper", 0) == 0 || s.file.rfind("Shocks", 0) == 0 || s.file.rfind("Dress_In_Panel", 0) == 0;
        if (piece && s.visible && s.onScreen() && s.actions == 0 && !inBaskets(s)) pieces.push_back({s, s.file});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return pieces;
}

// Pieces put away: nappies and socks showing in the baskets (two are there from
// the start) and dresses on hangers, also those that slid off to the left. They
// show at 0.9 of a piece's size, which tells them from a piece held over them.
int putAway(const View& v) {
    int n = -2;
    for (const Seen& s : v.nodes) {
        if (!s.visible || s.scale.x >= 0.95f) continue;
        if ((s.file.rfind("Pamper", 0) == 0 || s.file.rfind("Shocks", 0) == 0) && inBaskets(s)) ++n;
        if (s.file.rfind("Dress_On_Hanger", 0) == 0) ++n;
    }
    return n;
}

// Whether the held piece still hangs from the finger (a sock shows its lifted picture).
bool stillHeld(const View& v, const std::string& file) {
    std::string held = file;
    if (file.rfind("Shocks", 0) == 0) held.insert(held.size() - 4, "_Shadow");
    for (const Seen& s : v.withFile(held))
        if (s.visible && s.onScreen() && s.scale.x >= 0.95f) return true;
    return false;
}

std::vector<Seen> visibleWith(const View& v, const std::string& file) {
    std::vector<Seen> out;
    for (const Seen& s : v.withFile(file))
        if (s.visible) out.push_back(s);
    return out;
}

// Waits (at most 3 s) for a piece that lies still, and for an empty hanger when it is a dress.
std::vector<Piece> waitForPieces(Player& p) {
    return p.waitToFind([](const View& v) {
        auto pieces = shelfPieces(v);
        const bool dressFirst = !pieces.empty() && pieces.front().file.rfind("Dress", 0) == 0;
        if (dressFirst && visibleWith(v, kHanger).empty()) pieces.clear();
        return pieces;
    });
}

// Where the finger goes so that the held piece covers what lit up for it.
bool targetFor(const View& held, wf::Vec2& finger) {
    auto lit = visibleWith(held, kHint);
    if (lit.empty()) lit = visibleWith(held, kHanger);
    if (lit.empty()) return false;
    finger = {lit.front().centre().x, lit.front().centre().y - kLift};
    return true;
}

class Clothes : public Strategy {
public:
    std::string name() const override { return "Clothes"; }
    int room() const override { return 3; }
    int task() const override { return 3; }
    double celebrationDelay() const override { return 1.0; }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("clothes_1_built");
        std::vector<bool> praised;
        double completedAt = -1;
        const int pieces = static_cast<int>(shelfPieces(p.look()).size()) == 4 ? countAll(p.look()) : 0;
        EXPECT_TRUE(pieces == 8 || pieces == 10) << pieces << " pieces";
        bool shotHeld = false;
        for (int n = 1; n <= pieces; ++n) {
            SCOPED_TRACE("piece " + std::to_string(n));
            auto shelf = waitForPieces(p);
            if (shelf.empty()) {
                ADD_FAILURE() << "no piece to take";
                return -1;
            }
            const Piece piece = shelf.front();
            const double t = p.time();
            p.press(piece.seen.centre());
            wf::Vec2 target;
            if (!targetFor(p.look(), target)) {
                ADD_FAILURE() << "nothing lit up for " << piece.file;
                p.release();
                return -1;
            }
            auto holding = [&] { return stillHeld(p.look(), piece.file); };
            if (!shotHeld && piece.file.rfind("Shocks", 0) == 0) {
                // Stop short of the basket for a look at the held sock.
                p.glideWhile({target.x - 220.0f, target.y - 40.0f}, holding);
                EXPECT_FALSE(visibleWith(p.look(), "Setting_Setting.png").size()) << "the panel hides during a drag";
                p.shot("clothes_2_held");
                shotHeld = true;
            }
            const bool done = p.glideWhile(target, holding);
            const double at = p.time();
            p.release();
            EXPECT_TRUE(done) << piece.file << " was not put away";
            p.wait(0.45);
            EXPECT_EQ(putAway(p.look()), n);
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            if (n == pieces) {
                completedAt = at;
                EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ALL THE CLOTHES ARE IN CORRECT PLACE .mp3"), 1);
            }
        }
        std::vector<bool> expected;
        for (int n = 1; n <= pieces; ++n) expected.push_back(n < pieces && n % 2 == 1);
        EXPECT_EQ(praised, expected) << "praise after pieces 1, 3, 5 ...; the last gets the completion voice";
        EXPECT_EQ(putAway(p.look()), pieces);
        // The completion comes with the next hint tick, 1 s after the last piece.
        p.wait(std::max(0.0, completedAt + celebrationDelay() + 0.05 - p.time()));
        return completedAt;
    }

private:
    // Every piece of the task: those in view and those waiting off screen to the right.
    static int countAll(const View& v) {
        int n = 0;
        for (const Seen& s : v.nodes)
            if ((s.file.rfind("Pamper", 0) == 0 || s.file.rfind("Shocks", 0) == 0 ||
                 s.file.rfind("Dress_In_Panel", 0) == 0) &&
                s.visible && !inBaskets(s))
                ++n;
        return n;
    }
};

Clothes strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
