// The bedroom's floor vacuum: what the touch-only player cannot see for itself,
// where the brush works relative to the finger, which checkpoint one event
// ticks, the progress voice's counts, and the dirt left at the 50th checkpoint.
#include <cmath>

#include "engine/canvas/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase3_floor_vacuum.h"
#include "tests/game/room_fixture.h"

namespace {

class FloorVacuumTest : public wftest::RoomTest {
protected:
    FloorVacuumTask* openFloor() {
        floor = dynamic_cast<FloorVacuumTask*>(openRoom(3, 1));
        advanceTo(2.1);
        return floor;
    }
    // Takes the cleaner by its grip (80 left of its centre).
    void takeCleaner() { press(floor->cleaner->getPosition() - wf::Vec2(80, 0)); }
    // The finger that puts the nozzle on design point `nozzle`.
    static wf::Vec2 fingerFor(wf::Vec2 nozzle) { return nozzle + wf::Vec2(20, 120); }
    int ticked() const {
        int n = 0;
        for (int k = 1; k <= 50; ++k) n += floor->floorMarker[k]->getOpacity() == 250 ? 1 : 0;
        return n;
    }
    long dirtLeft() const {
        long alpha = 0;
        const wf::Image& canvas = floor->dirtCanvas->canvas();
        for (size_t i = 3; i < canvas.pixels.size(); i += 4) alpha += canvas.pixels[i];
        return alpha;
    }
    FloorVacuumTask* floor = nullptr;
};

TEST_F(FloorVacuumTest, TheBrushWorksBelowAndLeftOfTheFinger) {
    ASSERT_NE(openFloor(), nullptr);
    takeCleaner();
    for (const wf::Vec2 finger : {wf::Vec2(300, 300), wf::Vec2(640, 200), wf::Vec2(900, 650)}) {
        moveTo(finger);
        EXPECT_EQ(floor->cleaner->getPosition(), finger + wf::Vec2(80, 0)) << "the cleaner sits right of the finger";
        EXPECT_EQ(floor->eraser->getPosition(), finger + wf::Vec2(-20, -120)) << "the nozzle";
        EXPECT_EQ(floor->lastBrushPoint, finger + wf::Vec2(-10, 133));
    }
    // The checkpoints at y 80 are reached with the finger near y 200; the finger over them reaches none.
    const double t = now();
    moveTo({520, 80});
    moveTo({540, 80});
    EXPECT_EQ(floor->floorMarker[5 * 5 + 5]->getOpacity(), 255) << "the finger on (500, 80) cleans nothing there";
    moveTo(fingerFor({500, 80}));
    EXPECT_EQ(floor->floorMarker[5 * 5 + 5]->getOpacity(), 250);
    EXPECT_EQ(effectsPlayed("vaccume cleaner.mp3", t), 0) << "the hum started with the pick-up";
}

TEST_F(FloorVacuumTest, OneEventTicksOnlyTheLowestCheckpointUnderTheBrush) {
    ASSERT_NE(openFloor(), nullptr);
    takeCleaner();
    // Between checkpoints 1 (100, 480) and 2 (100, 380): the brush covers both.
    const wf::Vec2 finger = fingerFor({100, 430});
    moveTo(finger);
    EXPECT_EQ(floor->floorCounter, 1);
    EXPECT_EQ(floor->floorMarker[1]->getOpacity(), 250);
    EXPECT_EQ(floor->floorMarker[1]->getScale(), 0.0f);
    EXPECT_EQ(floor->floorMarker[2]->getOpacity(), 255) << "the next one waits for the next event";
    moveTo(finger + wf::Vec2(0.5f, 0));
    EXPECT_EQ(floor->floorCounter, 2);
    EXPECT_EQ(floor->floorMarker[2]->getOpacity(), 250);
}

TEST_F(FloorVacuumTest, GoodGoingAtZeroForAFirstMoveThatTicksNothingThenAtEachTen) {
    ASSERT_NE(openFloor(), nullptr);
    const double t = now();
    takeCleaner();
    moveTo(fingerFor({550, 660})); // the brush above the floor's checkpoints
    moveTo(fingerFor({560, 660}));
    EXPECT_EQ(floor->floorCounter, 0);
    EXPECT_EQ(effectsPlayed("GOOD GOING.mp3", t), 1) << "once at 0";
    // Row by row, one tick an event, until 49.
    for (int k = 1; floor->floorCounter < 49 && k <= 50; ++k) {
        const int c = (k - 1) / 5, r = (k - 1) % 5;
        moveTo(fingerFor({100.0f + 100.0f * c, 480.0f - 100.0f * r}));
    }
    ASSERT_EQ(floor->floorCounter, 49);
    EXPECT_EQ(effectsPlayed("GOOD GOING.mp3", t), 5) << "at 0, 10, 20, 30 and 40";
    EXPECT_GT(dirtLeft(), 0);

    // The 50th: no voice, the rest of the dirt gone at once, the cleaner home, the task done.
    const double fiftieth = now();
    moveTo(fingerFor({1000, 80}));
    EXPECT_EQ(floor->floorCounter, 60);
    EXPECT_TRUE(floor->taskDone);
    EXPECT_EQ(effectsPlayed("GOOD GOING.mp3", fiftieth), 0) << "never at 50";
    EXPECT_EQ(effectsPlayed("WOW THE FLOOR IS TOTALY CLEAN NOW.mp3", fiftieth), 1);
    EXPECT_EQ(dirtLeft(), 0) << "the dirt still left vanished at once";
    EXPECT_EQ(floor->selectedItem, 0);
    EXPECT_TRUE(Level3_Sub_Level_Finished[1]);
    advance(0.25);
    EXPECT_EQ(floor->cleaner->getPosition(), wf::Vec2(800, 166));
    // The release that follows does nothing: no hop, no pause, no pulse.
    lift();
    advance(0.6);
    EXPECT_EQ(floor->cleaner->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(floor->hand->isVisible());
}

} // namespace
