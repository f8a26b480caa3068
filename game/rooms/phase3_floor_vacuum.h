// The bedroom's first task, the floor vacuum: the floor lies under a layer of
// dirt, and the dirt vanishes wherever the vacuum cleaner's nozzle passes.
// Progress is counted on 50 invisible checkpoints in a grid over the floor, not
// on the picture; at the 50th the rest of the dirt vanishes at once.
#pragma once

#include "game/rooms/phase3.h"

namespace wf {
class RenderTexture;
}

class FloorVacuumTask : public Phase3 {
public:
    static constexpr int kMarkers = 50;
    static constexpr int kCleanerHeld = 10; // selectedItem while the cleaner is held

    void create_SubLevel_Phase1() override;
    // One-shot timer target: the cleaner's attention pulse.
    void vaccume_Cleaner_Effect();
    // Draws the dirt picture into the canvas.
    void reset();
    // Pick-up of the cleaner; the drag that erases under its nozzle and ticks the
    // checkpoints it reaches; the release that sends it home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    unsigned vacuumSoundId = 0;
    bool goodGoingSaid = false;
    wf::Sprite* floorDirt = nullptr;
    wf::Sprite* cleaner = nullptr;
    wf::Vec2 lastBrushPoint;
    wf::Vec2 brushPoint;
    wf::Sprite* eraser = nullptr;
    wf::RenderTexture* dirtCanvas = nullptr;
    wf::Sprite* floorMarker[kMarkers + 1] = {}; // indexed from 1; opacity 255 = not yet ticked
    int floorCounter = 0;                       // 60 once the floor is clean
    bool taskDone = false;

private:
    void erase(float distance);
    void tickCheckpoint();
    void sayGoodGoing();
    void floorClean();
};
