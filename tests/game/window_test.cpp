// The living room's window: the foam counted exactly (bubbleCount is the
// number of foamed bubbles after every event), the last spot ending the spray
// pass while the finger is down, the dirt that fades only with wiped foam, the
// tool sound's 0.8 s gap, the wiper's pop-in and the hand after every release;
// screenshots at both window sizes, mid-spray and mid-wipe.

#include <algorithm>
#include <random>

#include "engine/skeleton/skeleton.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase2_window.h"
#include "tests/game/living_room_fixture.h"

namespace {

using Task = WindowCleaningTask;

// Tests open the task with openWindow and then drive it through touches. passOver picks up a tool
// and steers its contact area from spot to spot: reach chooses where the area should lie,
// fingerFor turns that into a finger position, and onScreen converts the room coordinates just
// before the touch.
class WindowTest : public wftest::LivingRoomTest {
protected:
    Task* openWindow() {
        window = openTask<Task>(3);
        return window;
    }
    // Recounts the foam from the bubbles' tags, independently of bubbleCount, so that the two can
    // be compared. Spots are numbered from 1.
    int foamed() const {
        int n = 0;
        for (int i = 1; i <= Task::kFoamSpots; ++i) n += window->foamBubble[i]->getTag() == Task::kFoam ? 1 : 0;
        return n;
    }
    wf::Sprite* tool(int which) const { return which == Task::kSprayBottle ? window->sprayBottle : window->wiper; }
    // Where the finger goes for the held tool's contact area to lie at `probe` (room coordinates).
    static wf::Vec2 fingerFor(int which, wf::Vec2 probe) {
        // The contact area sits away from the finger, and these offsets undo that. To put it at
        // (210, 610) the finger goes to (250, 500) with the bottle and to (210, 510) with the
        // wiper.
        return which == Task::kSprayBottle ? probe + wf::Vec2(40, -110) : probe + wf::Vec2(0, -100);
    }
    wf::Rect probeAt(wf::Vec2 probe) const {
        const wf::Size s = window->toolProbe->getBoundingBox().size;
        return wf::Rect(probe.x - s.width / 2, probe.y - s.height / 2, s.width, s.height);
    }
    // Bubble i's box at its widest (it breathes between scale 1 and 1.1).
    wf::Rect widest(int i) const {
        // Half of 1.1 is 0.55: a bubble 100 wide reaches 55 to each side of its centre.
        const wf::Size s = window->foamBubble[i]->getContentSize();
        const wf::Vec2 c = window->foamPoint[i];
        return wf::Rect(c.x - s.width * 0.55f, c.y - s.height * 0.55f, s.width * 1.1f, s.height * 1.1f);
    }
    // A point near spot i where the contact area touches bubble i (at its smallest) and none of `spare`.
    bool reach(int i, const std::vector<int>& spare, wf::Vec2& probe) const {
        // Two sizes make the answer hold at any moment of the breathing: the wanted bubble must be
        // touched even at its smallest, and a spare one missed even at its widest.
        const wf::Size s = window->foamBubble[i]->getContentSize();
        const wf::Vec2 c = window->foamPoint[i];
        const wf::Rect smallest(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
        // Tries the spot's centre first, then steps of 5 outwards, mirrored to all four sides. The
        // first fit wins; past 60 across or 50 up or down the search fails and probe stays as it
        // was.
        for (float dy = 0; dy <= 50; dy += 5)
            for (float dx = 0; dx <= 60; dx += 5)
                for (const wf::Vec2 d : {wf::Vec2(dx, dy), wf::Vec2(-dx, dy), wf::Vec2(dx, -dy), wf::Vec2(-dx, -dy)}) {
                    const wf::Vec2 p = c + d;
                    if (!smallest.intersectsRect(probeAt(p))) continue;
                    bool clear = true;
                    for (int k : spare) clear = clear && !widest(k).intersectsRect(probeAt(p));
                    if (clear) {
                        probe = p;
                        return true;
                    }
                }
        return false;
    }
    // Takes tool `which` and moves its contact area over every spot but `spare`,
    // spot by spot, the finger down; stops when the pass ends.
    void passOver(int which, const std::vector<int>& spare, int count = Task::kFoamSpots) {
        // The finger stays down when passOver returns, so the caller has to call lift. A failed
        // ASSERT in here ends only this helper, not the test.
        press(onScreen(tool(which)->getPosition()));
        ASSERT_EQ(window->selectedItem, which);
        int visited = 0;
        for (int i = 1; i <= Task::kFoamSpots && visited < count; ++i) {
            // Spared spots don't use up count, which limits the spots steered to, not the bubbles
            // changed: one position may touch neighbours too.
            if (std::find(spare.begin(), spare.end(), i) != spare.end()) continue;
            wf::Vec2 probe;
            ASSERT_TRUE(reach(i, spare, probe)) << "spot " << i;
            moveTo(onScreen(fingerFor(which, probe)));
            ++visited;
            // Neighbours touched on the way can finish the pass before the last spot has had its
            // turn.
            if (window->selectedItem == 0) return; // the pass ended
        }
    }
    void sprayAll() {
        passOver(Task::kSprayBottle, {});
        lift();
        advance(1.2); // the wiper has popped in and the foam has faded in
    }
    Task* window = nullptr;
};

TEST_F(WindowTest, BuildPutsTheToolsInTheCornerAndTheFoamSpotsOnTheGlass) {
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_EQ(window->sprayBottle->getPosition(), wf::Vec2(900, 150));
    EXPECT_EQ(window->sprayBottle->getOpacity(), Task::kActive);
    EXPECT_EQ(window->wiper->getOpacity(), Task::kInactive);
    EXPECT_EQ(window->wiper->getScale(), 0.0f);
    EXPECT_EQ(window->windowDirt->getOpacity(), 255);
    EXPECT_FALSE(window->toolProbe->isVisible());
    // Checks both ends of the numbering and the successive spots 78 and 79, which lie far apart,
    // so a shift by one in the layout shows.
    EXPECT_EQ(window->foamPoint[1], wf::Vec2(210, 610));
    EXPECT_EQ(window->foamPoint[78], wf::Vec2(580, 145));
    EXPECT_EQ(window->foamPoint[79], wf::Vec2(670, 600));
    EXPECT_EQ(window->foamPoint[114], wf::Vec2(790, 150));
    for (int i = 1; i <= Task::kFoamSpots; ++i) {
        ASSERT_EQ(window->foamBubble[i]->getTag(), Task::kNoFoam);
        ASSERT_EQ(window->foamBubble[i]->getOpacity(), 0);
    }
    EXPECT_EQ(window->bubbleCount, 0);
    advanceTo(1.05);
    EXPECT_EQ(effectsPlayed("IT'S TIME TO CLEAN THE GLASS.mp3"), 1);
    EXPECT_EQ(effectsPlayed("ENTRY SOUND.mp3"), 1);
    advanceTo(3.1);
    EXPECT_EQ(effectsPlayed("SPRINKLE THE SPRAY .mp3"), 1);
    EXPECT_GT(window->sprayBottle->getNumberOfRunningActions(), 0) << "the bottle pulses from 1.8 s";
}

TEST_F(WindowTest, ADragThatLeavesOneSpotKeepsTheBottleAndTheMoveOverItEndsThePassAtOnce) {
    ASSERT_NE(openWindow(), nullptr);
    advanceTo(2.1);
    const int last = 40;
    // reach keeps the contact area off spot 40 even at its widest, so 114 - 1 = 113 bubbles foam.
    passOver(Task::kSprayBottle, {last});
    EXPECT_EQ(window->bubbleCount, 113);
    lift();
    advance(0.6);
    EXPECT_EQ(window->sprayBottle->getOpacity(), Task::kActive) << "113 spots: the bottle stays";
    EXPECT_EQ(window->wiper->getOpacity(), Task::kInactive);
    EXPECT_EQ(window->sprayBottle->getPosition(), wf::Vec2(900, 150)) << "it went back to its corner";

    press(onScreen(window->sprayBottle->getPosition()));
    moveTo(onScreen(fingerFor(Task::kSprayBottle, window->foamPoint[last])));
    EXPECT_EQ(window->bubbleCount, 114);
    EXPECT_EQ(window->selectedItem, 0) << "the pass ended with the finger still down";
    EXPECT_EQ(window->sprayBottle->getOpacity(), Task::kInactive);
    EXPECT_EQ(window->wiper->getOpacity(), Task::kActive);
    EXPECT_EQ(window->toolProbe->getPosition(), wf::Vec2(10000, 10000));
    // The finger that sprayed moves nothing more, and its release does nothing.
    const double t = now();
    moveTo({300, 300});
    lift();
    // An ordinary release switches touches off for a moment. Here the tool was already let go when
    // the pass ended, so this lift must not do that.
    EXPECT_TRUE(window->isTouchEnabled()) << "no input pause";
    advance(0.45);
    EXPECT_EQ(window->sprayBottle->getScale(), 0.0f) << "the bottle went to its corner and shrank away";
    EXPECT_EQ(window->sprayBottle->getPosition(), wf::Vec2(900, 150));
    EXPECT_EQ(effectsPlayed("TIME TO CLEAN IT .mp3", t), 1);
    advance(0.6);
    EXPECT_TRUE(window->hand->isVisible()) << "the demonstration shows the wiper's pass";
    EXPECT_EQ(window->wiper->getScale(), 1.0f);
    EXPECT_EQ(window->wiper->getNumberOfRunningActions(), 0) << "no pulse before the wiper's first release";
}

TEST_F(WindowTest, DirtFadesOnlyWithWipedFoamAndTheLastBubbleCompletes) {
    ASSERT_NE(openWindow(), nullptr);
    advanceTo(2.1);
    sprayAll();
    ASSERT_EQ(window->bubbleCount, 114);
    ASSERT_EQ(window->wiper->getOpacity(), Task::kActive);
    // Foam fading in or at rest is tagged as foam; spraying where it is changes nothing.
    std::vector<int> spare;
    // Sparing 64 to 114, which is 51 spots, leaves 1 to 63 to wipe.
    for (int i = 64; i <= Task::kFoamSpots; ++i) spare.push_back(i);
    passOver(Task::kWiper, spare);
    EXPECT_EQ(window->bubbleCount, 114 - 63);
    // The 63 wiped bubbles took 252 of the 255, which is 4 each, and 3 is left.
    EXPECT_EQ(window->windowDirt->getOpacity(), 3);
    // Over glass already wiped: no foam, so no dirt goes.
    moveTo(onScreen(fingerFor(Task::kWiper, window->foamPoint[1])));
    EXPECT_EQ(window->windowDirt->getOpacity(), 3);
    lift();
    advance(0.6);
    spare.erase(spare.begin()); // spot 64 as well now
    // Spots 1 to 63 have no foam left, so only spot 64 counts in this pass: the foam goes from 51
    // to 50.
    passOver(Task::kWiper, spare);
    lift();
    // With 3 left and 4 due, the opacity has to stop at 0 instead of going below.
    EXPECT_EQ(window->windowDirt->getOpacity(), 0) << "the 64th wiped bubble clears the dirt";
    EXPECT_EQ(window->bubbleCount, 50) << "foam is still left";
    EXPECT_FALSE(window->glassCleaned);
    advance(0.6);
    passOver(Task::kWiper, {});
    EXPECT_EQ(window->bubbleCount, 0);
    EXPECT_TRUE(window->glassCleaned);
    EXPECT_EQ(window->selectedItem, 0);
    lift();
    const double t = now();
    // Completion is due about 1 s after the last bubble: the flag is still unset at 0.95 s and set
    // at 1.05 s.
    advance(0.95);
    EXPECT_FALSE(Level2_Sub_Level_Finished[3]);
    advance(0.1);
    EXPECT_TRUE(Level2_Sub_Level_Finished[3]);
    EXPECT_EQ(effectsPlayed("LOOK THE GLASS IS TOTALY CLEAN NOW .mp3", t), 1);
    EXPECT_TRUE(window->monkey->isVisible());
}

TEST_F(WindowTest, BubbleCountIsTheFoamOnTheGlassAfterEveryEventOfATouchStorm) {
    // The fixed seed and a plain remainder give the same numbers with any standard library, which
    // the library's own distributions don't promise.
    std::mt19937 rng(11);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    ASSERT_NE(openWindow(), nullptr);
    advanceTo(2.1);
    // Keeps each finger's events in a legal order: a move or release only follows that finger's
    // own press.
    bool isDown[2] = {false, false};
    for (int event = 0; event < 3000; ++event) {
        const int id = pick(2);
        wf::Vec2 p(static_cast<float>(150 + pick(800)), static_cast<float>(40 + pick(640)));
        if (pick(5) == 0) p = onScreen(tool(1 + pick(2))->getPosition());
        if (!isDown[id]) {
            down(p.x, p.y, id);
            isDown[id] = true;
        } else if (pick(6) == 0) {
            up(p.x, p.y, id);
            isDown[id] = false;
        } else {
            move(p.x, p.y, id);
        }
        frames(1);
        ASSERT_EQ(window->bubbleCount, foamed()) << "event " << event;
    }
    // The counts would also agree at 0 if nothing had been sprayed. Foam may have been wiped off
    // again, so an active wiper is accepted too, as it takes over only after a full spray pass.
    EXPECT_GT(window->bubbleCount + (window->wiper->getOpacity() == Task::kActive ? 1 : 0), 0) << "the storm sprayed";
}

TEST_F(WindowTest, TheToolSoundStartsAtMostEveryEightTenthsWithinADrag) {
    ASSERT_NE(openWindow(), nullptr);
    advanceTo(2.1);
    const double t = now();
    press(onScreen(window->sprayBottle->getPosition()));
    // Two seconds along the glass's lower edge, below every spot.
    for (int f = 0; f < 120; ++f) moveTo(onScreen({940.0f - f, 20.0f}));
    // The moves span two seconds, so a fourth start, due at 2.4 s, falls outside.
    EXPECT_EQ(effectsPlayed("spray.mp3", t), 3) << "at 0, 0.8 and 1.6 s";
    lift();
    advance(0.6);
    const double again = now();
    press(onScreen(window->sprayBottle->getPosition()));
    moveTo(onScreen({880, 30}));
    EXPECT_EQ(effectsPlayed("spray.mp3", again), 1) << "a new touch starts it at once";
    lift();
}

TEST_F(WindowTest, EveryReleaseSendsTheToolHomeAndBringsTheHandBack) {
    ASSERT_NE(openWindow(), nullptr);
    advanceTo(2.1);
    // The second round goes over the same ten spots, already foamed, and its release must behave
    // just the same.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        passOver(Task::kSprayBottle, {}, 10);
        EXPECT_FALSE(window->hand->isVisible());
        EXPECT_FALSE(window->sprayShadow->isVisible());
        lift();
        // Touches are off while the tool travels home and have to be back 0.45 + 0.2 = 0.65 s
        // after the release.
        EXPECT_FALSE(window->isTouchEnabled());
        advance(0.45);
        EXPECT_TRUE(window->hand->isVisible()) << "the demonstration comes back after every release";
        EXPECT_TRUE(window->sprayShadow->isVisible());
        EXPECT_EQ(window->sprayBottle->getPosition(), wf::Vec2(900, 150));
        advance(0.2);
        EXPECT_GT(window->sprayBottle->getNumberOfRunningActions(), 0) << "the bottle pulses again";
        EXPECT_TRUE(window->isTouchEnabled());
    }
    EXPECT_EQ(window->bubbleCount, foamed());
}

TEST_F(WindowTest, ScreensAtBothWindowSizes) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        restartInWindow(w, h);
        ASSERT_NE(openWindow(), nullptr);
        advanceTo(2.1);
        shot("window_" + size + "_1_built");
        // Stopping after 50 spots leaves the bottle in hand for the picture, since passOver
        // doesn't lift.
        passOver(Task::kSprayBottle, {}, 50);
        shot("window_" + size + "_2_mid_spray");
        lift();
        advance(0.6);
        // Starts again from spot 1; the foam already there doesn't change, and the pass ends with
        // the 114th bubble.
        passOver(Task::kSprayBottle, {});
        lift();
        advance(1.2);
        passOver(Task::kWiper, {}, 60);
        shot("window_" + size + "_3_mid_wipe");
        lift();
        advance(0.6);
        passOver(Task::kWiper, {});
        lift();
        advance(2.0);
        EXPECT_TRUE(Level2_Sub_Level_Finished[3]) << size;
        shot("window_" + size + "_4_completed");
    }
}

} // namespace
