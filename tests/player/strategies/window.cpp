// The player's way through the living room's window, played as a child does:
// the tool is taken from its corner and swept across the glass in rows, back
// and forth, the finger staying down, until the tool leaves (the bottle when
// every spot carries foam, the wiper when no foam is left). Where a sweep
// missed a patch, the player sweeps across that patch's row once more. The
// tool's contact point is read off its picture: the bottle's nozzle at its
// upper left, the wiper's blade along its top.
#include <algorithm>
#include <cmath>
#include <iostream>

#include <gtest/gtest.h>

#include "tests/player/strategy.h"

namespace player {
namespace {

constexpr const char* kBottle = "Window_CleanerView_Spray.png";
constexpr const char* kWiper = "Window_CleanerView_Cleaner_Tool.png";
constexpr const char* kBubble = "Phase3_Mirror_View_Bubble.png";
constexpr const char* kGlass = "Window_CleanerView_Window.png";
constexpr const char* kDirt = "Window_CleanerView_Window_Dirt.png";
constexpr int kSpots = 114;
constexpr float kRowStep = 80.0f; // between two sweeps, about a finger's width of foam
constexpr int kMostSweeps = 40;

Seen first(const View& v, const std::string& file) {
    const auto found = v.withFile(file);
    return found.empty() ? Seen() : found.front();
}

// Foam the child sees: bubbles showing at all, or (wiping) still at full strength.
int foam(const View& v, bool full) {
    int n = 0;
    for (const Seen& s : v.withFile(kBubble))
        if (s.visible && (full ? s.opacity == 255 : s.opacity > 0)) ++n;
    return n;
}

// The tool is still the one to use: at full strength, not yet sent away.
bool active(const View& v, const std::string& tool) { return first(v, tool).opacity == 255; }

// Where the tool touches the glass, relative to the finger that holds it.
wf::Vec2 contactOffset(const View& v, const std::string& tool, wf::Vec2 finger) {
    const wf::Rect b = first(v, tool).box;
    const wf::Vec2 contact = tool == kBottle
        ? wf::Vec2(b.getMinX() + 0.19f * b.size.width, b.getMaxY() - 0.03f * b.size.height)
        : wf::Vec2(b.getMidX(), b.getMaxY() - 0.05f * b.size.height);
    return contact - finger;
}

int bubbleLogLines(Player& p, double since) {
    int n = 0;
    for (const auto& e : p.events("log", since)) n += e.value("text", "").rfind("Bubble_Count=====", 0) == 0 ? 1 : 0;
    return n;
}

struct PassResult {
    bool ended = false; // the tool left while the finger was on the glass
    int sweeps = 0;
    double endedAt = -1;
};

// One pass: takes `tool` from its corner and sweeps the glass row by row until
// the tool leaves; `shotAt` names a screenshot after that many sweeps.
PassResult sweepPass(Player& p, const std::string& tool, int shotAfter = -1, const std::string& shotName = "") {
    PassResult r;
    const View v = p.look();
    const Seen t = first(v, tool);
    if (!t.visible || !active(v, tool)) return r;
    const wf::Rect glass = first(v, kGlass).box;
    p.press(t.centre());
    const wf::Vec2 offset = contactOffset(p.look(), tool, p.finger());
    // A look every third frame: the tool leaving is seen at most two frames late,
    // and moves after it do nothing.
    int frame = 0;
    bool stillActive = true;
    auto going = [&] {
        if (frame++ % 3 == 0) stillActive = active(p.look(), tool);
        return stillActive;
    };
    auto sweepRow = [&](float y, bool rightward) {
        const float x0 = glass.getMinX() + 40, x1 = glass.getMaxX() - 40;
        // Down to the row's start, then across: only the crossing counts as a sweep.
        if (!p.glideWhile(wf::Vec2(rightward ? x0 : x1, y) - offset, going)) {
            p.glideWhile(wf::Vec2(rightward ? x1 : x0, y) - offset, going);
            ++r.sweeps;
        }
        if (r.sweeps == shotAfter && !shotName.empty()) p.shot(shotName);
    };
    bool rightward = true;
    for (float y = glass.getMaxY() - 70; y > glass.getMinY() + 40 && going(); y -= kRowStep) {
        sweepRow(y, rightward);
        rightward = !rightward;
    }
    // Patches the rows missed: sweep across each one's row again.
    while (going() && r.sweeps < kMostSweeps) {
        const View now = p.look();
        const bool spraying = tool == kBottle;
        float missedY = -1;
        for (const Seen& s : now.withFile(kBubble))
            if (s.visible && (spraying ? s.opacity == 0 : s.opacity == 255)) missedY = s.centre().y;
        if (missedY < 0) break;
        sweepRow(missedY, rightward);
        rightward = !rightward;
    }
    r.ended = !going();
    r.endedAt = p.time();
    p.release();
    return r;
}

// Both passes are shown the same way: from the tools' corner to the middle of the glass.
void expectCornerToGlassCentre(const View& v, wf::Vec2 from, wf::Vec2 to) {
    const wf::Rect glass = first(v, kGlass).box;
    EXPECT_LT(std::hypot(to.x - glass.getMidX(), to.y - glass.getMidY()), 10.0f) << "the hand ends mid-glass";
    EXPECT_TRUE(first(v, kBottle).box.containsPoint(from) || first(v, kWiper).box.containsPoint(from))
        << "the hand starts on the tool's corner";
}

class WindowCleaning : public Strategy {
public:
    std::string name() const override { return "WindowCleaning"; }
    int room() const override { return 2; }
    int task() const override { return 3; }
    double celebrationDelay() const override { return 1.0; }

    void repeatDemonstration(Player& p) override {
        // Spraying: the hand's sweep from the bottle's corner over the glass brings foam.
        auto [from, to] = p.watchDemonstration();
        ASSERT_NE(from, wf::Vec2()) << "no hand was seen demonstrating the spray";
        expectCornerToGlassCentre(p.look(), from, to);
        p.press(from);
        p.glide(to);
        p.release();
        EXPECT_GT(foam(p.look(), false), 0) << "the hand's sweep sprayed no foam";
        p.wait(0.6);
        const PassResult spray = sweepPass(p, kBottle);
        ASSERT_TRUE(spray.ended) << "the spray pass did not end";

        // Wiping: the hand shows the same sweep for the wiper, and it takes foam away.
        auto [wipeFrom, wipeTo] = p.watchHand(3.2); // it shows 0.5 s after the pass
        ASSERT_NE(wipeFrom, wf::Vec2()) << "no hand was seen demonstrating the wipe";
        expectCornerToGlassCentre(p.look(), wipeFrom, wipeTo);
        const int before = foam(p.look(), true);
        p.press(wipeFrom);
        p.glide(wipeTo);
        p.release();
        EXPECT_LT(foam(p.look(), true), before) << "the hand's sweep wiped no foam";
    }

    double playToCompletion(Player& p) override {
        p.wait(2.1);
        const PassResult spray = sweepPass(p, kBottle, 2, "window_2_spraying");
        EXPECT_TRUE(spray.ended) << "the bottle did not leave";
        EXPECT_EQ(foam(p.look(), false), kSpots) << "foam on every spot";
        p.wait(1.0); // the wiper pops in
        EXPECT_TRUE(active(p.look(), kWiper));
        const PassResult wipe = sweepPass(p, kWiper, 2, "window_3_wiping");
        EXPECT_TRUE(wipe.ended) << "the wiper did not leave";
        std::cout << "[ window ] sweeps: spray pass " << spray.sweeps << ", wipe pass " << wipe.sweeps << std::endl;
        ::testing::Test::RecordProperty("spraySweeps", spray.sweeps);
        ::testing::Test::RecordProperty("wipeSweeps", wipe.sweeps);
        p.wait(0.5);
        EXPECT_EQ(first(p.look(), kDirt).opacity, 0) << "the dirt is gone";
        p.wait(0.6);
        EXPECT_EQ(foam(p.look(), false), 0) << "no foam left once the last has faded";
        EXPECT_EQ(p.heard("LOOK THE GLASS IS TOTALY CLEAN NOW .mp3", wipe.endedAt), 1);
        return wipe.endedAt;
    }

    void makeWrongMoves(Player& p) override {
        p.wait(2.1);
        // Spraying where foam already is: the same sweep twice; the second brings nothing.
        const wf::Rect glass = first(p.look(), kGlass).box;
        // A band three lines wide from the tool's corner into the glass, then
        // once along its middle line and not quite as far: the second sweep
        // stays inside what the first one covered.
        auto sweeps = [&](const std::string& tool, bool band) {
            p.press(first(p.look(), tool).centre());
            const wf::Vec2 offset = contactOffset(p.look(), tool, p.finger());
            const wf::Vec2 start = p.finger() + offset, end(glass.getMinX() + 150, glass.getMidY() + 40);
            const float len = std::hypot(end.x - start.x, end.y - start.y);
            const wf::Vec2 u((end.x - start.x) / len, (end.y - start.y) / len), n(-u.y * 30, u.x * 30);
            if (band) {
                for (const wf::Vec2& c : {end, end + n, start + n, start - n, end - n}) p.glide(c - offset);
            } else {
                p.glide(end - u * 40 - offset);
            }
            p.release();
            p.wait(0.6); // home again, input back
        };
        auto band = [&](const std::string& tool) { sweeps(tool, true); };
        auto inside = [&](const std::string& tool) { sweeps(tool, false); };
        band(kBottle);
        const int sprayed = foam(p.look(), false);
        ASSERT_GT(sprayed, 0);
        double t = p.time();
        inside(kBottle);
        EXPECT_EQ(foam(p.look(), false), sprayed) << "spraying over foam changed it";
        EXPECT_EQ(bubbleLogLines(p, t), 0);
        EXPECT_TRUE(active(p.look(), kBottle));

        // Wiping glass without foam: after one wipe, the same wipe again takes no dirt.
        const PassResult spray = sweepPass(p, kBottle);
        ASSERT_TRUE(spray.ended);
        p.wait(1.0);
        band(kWiper);
        const int dirt = first(p.look(), kDirt).opacity;
        ASSERT_LT(dirt, 255) << "the first wipe took no dirt";
        t = p.time();
        inside(kWiper);
        EXPECT_EQ(first(p.look(), kDirt).opacity, dirt) << "wiping bare glass faded the dirt";
        EXPECT_EQ(bubbleLogLines(p, t), 0);
        EXPECT_TRUE(active(p.look(), kWiper));
    }
};

WindowCleaning strategy;
const bool listed = addStrategy(&strategy);

} // namespace
} // namespace player
