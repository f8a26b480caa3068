// The study's garbage task: what the touch-only player cannot see for itself:
// the layout the task builds, pieces in flight that no finger can take, and
// the hint pop that, with one piece left, only comes on ticks that draw it.

#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_garbage.h"
#include "tests/game/room_fixture.h"

namespace {

class GarbageTest : public wftest::RoomTest {
protected:
    GarbageTask* openGarbage() {
        task = dynamic_cast<GarbageTask*>(openRoom(1, 2));
        return task;
    }
    // Throws piece i: down on it once it lies still (not in a hint pop), the finger straight onto the bin.
    void throwAway(int i) {
        while (task->garbage[i]->getNumberOfRunningActions() > 0) frames(1);
        press(task->garbage[i]->getPosition());
        moveTo(task->dustBin->getPosition());
        lift();
    }
    GarbageTask* task = nullptr;
};

TEST_F(GarbageTest, BuildLaysOutTheGarbageAndTheBin) {
    Level1_Sub_Level_Finished[2] = true;
    ASSERT_NE(openGarbage(), nullptr);
    EXPECT_FALSE(Level1_Sub_Level_Finished[2]);
    EXPECT_EQ(task->dustBin->getPosition(), wf::Vec2(880, 200));
    EXPECT_EQ(task->dustBin->getScaleX(), 1.5f);
    EXPECT_EQ(task->dustBinShadow->getParent(), task->dustBin);
    EXPECT_FALSE(task->binMark->isVisible());
    EXPECT_EQ(task->binMark->getPosition(), wf::Vec2(875, 228));
    EXPECT_EQ(task->garbageHomes[6], wf::Vec2(609, 508));
    EXPECT_TRUE(task->garbage[7]->isFlippedX());
    EXPECT_EQ(task->dragTrail->getPosition(), wf::Vec2(10000, 10000));
    EXPECT_FALSE(task->dragTrail->isActive());
    EXPECT_EQ(task->garbage[1]->getScale(), 0.0f) << "the pieces grow in after 1 s";

    advanceTo(1.05);
    EXPECT_EQ(effectsPlayed("THROW THE GARBAGE IN THE DUST BIN.mp3"), 1);
    EXPECT_EQ(effectsPlayed("ENTRY SOUND.mp3"), 1);
    advanceTo(1.6);
    const float rest[8] = {0, 0.5f, 0.6f, 0.6f, 0.5f, 0.5f, 0.5f, 0.6f};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(task->garbage[i]->getScaleX(), rest[i]) << i;
        EXPECT_EQ(task->garbageShadows[i]->getParent(), task->garbage[i]);
        EXPECT_EQ(task->garbageShadows[i]->getScaleX(), i <= 5 ? 0.8f : 1.0f) << i;
    }
    EXPECT_TRUE(task->hand->isVisible());
}

TEST_F(GarbageTest, AThrownPieceCannotBeTakenAgain) {
    ASSERT_NE(openGarbage(), nullptr);
    advanceTo(2.1);
    throwAway(2);
    EXPECT_EQ(task->doneCount, 1);
    // On its way into the bin: no pause of input follows a throw, but the piece is in flight.
    const double t = now();
    press(task->garbage[2]->getPosition());
    EXPECT_EQ(task->selectedItem, 0);
    lift();
    advance(0.6);
    // In the bin it has shrunk to nothing: no box for a finger to find.
    EXPECT_EQ(task->garbage[2]->getScale(), 0.0f);
    press(task->binMark->getPosition());
    EXPECT_EQ(task->selectedItem, 0);
    lift();
    EXPECT_EQ(effectsPlayed("Tap Button.mp3", t), 0);
    EXPECT_EQ(task->doneCount, 1);
}

TEST_F(GarbageTest, WithOnePieceLeftTheHintPopsOnlyOnTicksThatDrawIt) {
    ASSERT_NE(openGarbage(), nullptr);
    advanceTo(2.1);
    for (int i = 1; i <= 6; ++i) {
        throwAway(i);
        advance(0.6);
    }
    ASSERT_EQ(task->doneCount, 6);
    advance(1.0); // the bursts are over: nothing else draws random numbers now

    // Seeds whose first draw picks piece 7 (the one left), and seeds that miss it.
    uint32_t hit = 0, miss = 0;
    for (uint32_t s = 1; hit == 0 || miss == 0; ++s) {
        wf::seedRandom(s);
        const bool drawsTheLast = wf::random32() % 7 == 6;
        if (drawsTheLast && hit == 0) hit = s;
        if (!drawsTheLast && miss == 0) miss = s;
    }
    for (uint32_t seed : {miss, hit, miss, hit}) {
        SCOPED_TRACE(seed == hit ? "the draw hits the last piece" : "the draw misses it");
        // One tick comes in every 3 s. Reseeded before every frame, the tick draws the
        // seed's first number whichever frame it comes in.
        int pops = 0;
        for (int f = 0; f < 180; ++f) {
            wf::seedRandom(seed);
            const bool still = task->garbage[7]->getNumberOfRunningActions() == 0;
            frames(1);
            if (still && task->garbage[7]->getNumberOfRunningActions() > 0) ++pops;
        }
        EXPECT_EQ(pops, seed == hit ? 1 : 0);
    }
}

} // namespace
