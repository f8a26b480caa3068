// The player's way through the study's stationery task. A child sees the
// pieces lying tilted on the desk and the open drawer; once a piece is picked
// up, its compartment lights. The player takes a piece that lies still, drags
// it down into the lit compartment and along it until the piece settles in
// its place (the small burst's sound is the sign).
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process study runs.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

const char* const kHint = "Phs3_DressView_basket_Hint.png";
const char* const kBurst = "particle 1.mp3";
// The front edge of the desk: below it lies the drawer.
constexpr float kDrawerTop = 240.0f;

std::vector<std::string> pieceFiles() {
    std::vector<std::string> files = {"Pencil_ColorView_Book1.png", "Pencil_ColorView_Book2.png"};
    for (int n = 1; n <= 4; ++n) files.push_back(wf::formatString("Pencil_Color_Skel%d.png", n));
    for (int n = 1; n <= 7; ++n) files.push_back(wf::formatString("Pencil_ColorView_Color%d.png", n));
    for (int n = 1; n <= 7; ++n) files.push_back(wf::formatString("Pencil_Color_Pencil%d.png", n));
    return files;
}

struct Piece {
    Seen seen;
    std::string file;
};

// Pieces on the desk (above the drawer) or in the drawer, lying still.
std::vector<Piece> pieces(const View& v, bool onDesk) {
    std::vector<Piece> found;
    for (const std::string& file : pieceFiles())
        for (const Seen& s : v.withFile(file))
            if (s.visible && s.actions == 0 && (s.centre().y > kDrawerTop) == onDesk) found.push_back({s, file});
    std::sort(found.begin(), found.end(),
              [](const Piece& a, const Piece& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return found;
}

// The lit compartment while a piece is held.
bool litCompartment(const View& v, wf::Rect& box) {
    for (const Seen& s : v.withFile(kHint))
        if (s.visible) {
            box = s.box;
            return true;
        }
    return false;
}

// Takes the piece at `at` and puts it away: down into the lit compartment, then
// along it. Returns whether it went in; `placedAt` is the game time of the move that
// put it there, `finger` where the finger was then. `onTheWay` runs once, halfway.
bool putAway(Player& p, wf::Vec2 at, double& placedAt, wf::Vec2& finger, const std::function<void()>& onTheWay = {}) {
    const double t = p.time();
    p.press(at);
    wf::Rect lit;
    if (p.heard("Tap Button.mp3", t) == 0 || !litCompartment(p.look(), lit)) {
        p.release();
        return false;
    }
    auto notYet = [&] { return p.heard(kBurst, t) == 0; };
    const wf::Vec2 middle(lit.getMidX(), lit.getMidY());
    if (onTheWay && !p.glideWhile((at + middle) * 0.5f, notYet)) onTheWay();
    const bool placed = p.glideWhile(middle, notYet) || p.glideWhile({lit.getMaxX() - 10, middle.y}, notYet) ||
        p.glideWhile({lit.getMinX() + 10, middle.y}, notYet);
    placedAt = p.time();
    finger = p.finger();
    p.release();
    return placed;
}

class Stationery : public Strategy {
public:
    std::string name() const override { return "Stationery"; }
    int room() const override { return 1; }
    int task() const override { return 4; }
    double celebrationDelay() const override { return 1.0; }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("stationery_1_built");
        std::vector<bool> praised;
        double completedAt = -1;
        for (int n = 1; n <= 11; ++n) {
            SCOPED_TRACE("piece " + std::to_string(n));
            bool placed = false;
            double t = 0, at = 0;
            // A touch may land where two tilted pieces overlap and take the other, or miss
            // a piece in its hint pop; the player simply takes the next.
            for (int attempt = 0; attempt < 10 && !placed; ++attempt) {
                const auto found = p.waitToFind([](const View& v) { return pieces(v, true); });
                if (found.empty()) break;
                const Piece& piece = found[static_cast<size_t>(attempt) % found.size()];
                t = p.time();
                wf::Vec2 finger;
                placed = putAway(p, piece.seen.centre(), at, finger, [&] {
                    if (n != 1) return;
                    EXPECT_FALSE(anyVisible(p.look(), "Setting_Setting.png")) << "the panel hides during a drag";
                    p.shot("stationery_2_held");
                });
                if (!placed) p.wait(0.6);
            }
            if (!placed) {
                ADD_FAILURE() << "no piece could be put away";
                return -1;
            }
            p.wait(1.1); // touch is off for 1 s after a piece goes in
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            if (n == 11) {
                completedAt = at;
                EXPECT_EQ(p.heard("YOU HAVE DONE A GREAT JOB.mp3", t), 1);
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false, true, false, true, false, false}))
            << "praise after the 1st, 3rd, 5th, 7th and 9th piece; the last gets the completion voice";
        EXPECT_EQ(pieces(p.look(), true).size(), 0u) << "the desk is clear";
        // The completion sequence follows the last move after a second.
        p.wait(std::max(0.0, completedAt + celebrationDelay() + 0.05 - p.time()));
        return completedAt;
    }
};

Stationery strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
