// The bedroom's mirror cleaning: what the touch-only player cannot see for
// itself, the tools' gates, the probe's place, the spray phase's end in the
// middle of a drag, and the dirt's fading against the bubble count.
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase3_mirror_cleaning.h"
#include "tests/game/room_fixture.h"

namespace {

class MirrorCleaningTest : public wftest::RoomTest {
protected:
    MirrorCleaningTask* openMirror() {
        mirror = dynamic_cast<MirrorCleaningTask*>(openRoom(3, 2));
        advanceTo(2.1);
        return mirror;
    }
    int tagged(int tag) const {
        int n = 0;
        for (int k = 1; k <= 83; ++k) n += mirror->foamBubble[k]->getTag() == tag ? 1 : 0;
        return n;
    }
    // With the bottle held: the nozzle (20 left of, 105 above the finger) onto each clean spot in turn.
    void sprayUntilThePhaseEnds() {
        for (int k = 1; k <= 83 && mirror->selectedItem != 0; ++k)
            if (mirror->foamBubble[k]->getTag() == 1) moveTo(mirror->foamPoint[k] + wf::Vec2(20, -105));
    }
    MirrorCleaningTask* mirror = nullptr;
};

TEST_F(MirrorCleaningTest, OnlyTheAvailableToolCanBeTaken) {
    ASSERT_NE(openMirror(), nullptr);
    const wf::Vec2 home(900, 300);
    // The sponge, even at full size, refuses touches before the spray phase ends.
    mirror->sprayBottle->setScale(0.0f);
    mirror->sponge->setScale(1.0f);
    press(home);
    EXPECT_EQ(mirror->selectedItem, 0) << "the sponge is not available yet";
    lift();
    mirror->sprayBottle->setScale(1.0f);
    mirror->sponge->setScale(0.0f);
    press(home);
    ASSERT_EQ(mirror->selectedItem, 1);
    EXPECT_FALSE(mirror->sprayShadow->isVisible());
    sprayUntilThePhaseEnds();
    ASSERT_EQ(mirror->bubbleCount, 82);
    EXPECT_EQ(mirror->selectedItem, 0) << "the phase ended in the middle of the drag";
    EXPECT_EQ(mirror->sprayBottle->getOpacity(), 250);
    EXPECT_EQ(tagged(1), 1) << "the one spot never sprayed stays clean";
    lift();
    advance(1.0);
    EXPECT_EQ(mirror->sprayBottle->getScale(), 0.0f);
    EXPECT_EQ(mirror->sprayBottle->getPosition(), home);
    EXPECT_EQ(mirror->sponge->getScale(), 1.0f);
    EXPECT_EQ(mirror->sponge->getNumberOfRunningActions(), 0) << "no pulse before the sponge's first release";
    // The bottle, even at full size, refuses touches after it.
    mirror->sponge->setScale(0.0f);
    mirror->sprayBottle->setScale(1.0f);
    press(home);
    EXPECT_EQ(mirror->selectedItem, 0) << "the bottle is not available any more";
    lift();
}

TEST_F(MirrorCleaningTest, TheProbeRidesOnTheNozzleAndOnTheSponge) {
    ASSERT_NE(openMirror(), nullptr);
    press({900, 300});
    for (const wf::Vec2 finger : {wf::Vec2(700, 200), wf::Vec2(400, 450)}) {
        moveTo(finger);
        EXPECT_EQ(mirror->sprayBottle->getPosition(), finger + wf::Vec2(0, 10));
        EXPECT_EQ(mirror->toolProbe->getPosition(), finger + wf::Vec2(-20, 105));
        EXPECT_EQ(mirror->sprayParticles->getPosition(), finger + wf::Vec2(-60, 105));
    }
    EXPECT_GT(mirror->bubbleCount, 0);
    lift();
    EXPECT_EQ(mirror->toolProbe->getPosition(), wf::Vec2(10000, 10000)) << "parked at the release";
}

TEST_F(MirrorCleaningTest, TheDirtIsGoneAfterSixtyFourWipesButTheTaskEndsAtTheLastBubble) {
    ASSERT_NE(openMirror(), nullptr);
    press({900, 300});
    sprayUntilThePhaseEnds();
    lift();
    advance(1.0);
    ASSERT_EQ(mirror->sponge->getOpacity(), 255);
    press({900, 300});
    ASSERT_EQ(mirror->selectedItem, 2);
    int wiped = 0;
    for (int k = 1; k <= 83 && mirror->selectedItem != 0; ++k) {
        if (mirror->foamBubble[k]->getTag() != 2) continue;
        moveTo(mirror->foamPoint[k] - wf::Vec2(0, 50));
        wiped = 82 - mirror->bubbleCount;
        if (wiped >= 64 && mirror->bubbleCount > 0) {
            EXPECT_EQ(mirror->mirrorDirt->getOpacity(), 0) << "after " << wiped << " wipes";
            EXPECT_FALSE(mirror->taskDone);
        }
    }
    EXPECT_EQ(mirror->bubbleCount, 0);
    EXPECT_TRUE(mirror->taskDone);
    EXPECT_EQ(tagged(2), 0);
    lift();
    EXPECT_FALSE(mirror->completionRan());
    advance(1.05);
    EXPECT_TRUE(mirror->completionRan());
    EXPECT_TRUE(Level3_Sub_Level_Finished[2]);
}

} // namespace
