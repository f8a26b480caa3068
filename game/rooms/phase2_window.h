// The living room's third task, the window: two passes over the dirty glass
// (room_spray_and_wipe.h). The spray bottle foams all 114 spots, then the
// wiper wipes every one away while the dirt fades; then the glass is clean.
#pragma once

#include "game/rooms/phase2.h"
#include "game/rooms/room_spray_and_wipe.h"

class WindowCleaningTask : public Phase2, public SprayAndWipe {
public:
    static constexpr int kFoamSpots = 114;

    WindowCleaningTask();
    void create_SubLevel_Phase3() override;
    void taskTouchBegan() override { touchBegan(); }
    void taskTouchMoved() override { touchMoved(); }
    void taskTouchEnded() override { touchEnded(); }

    // The design point of bubble spot `spot` (1 to 114), row by row.
    static wf::Vec2 spotPoint(int spot);

    bool glassCleaned = false;
    wf::Sprite* windowGlass = nullptr;
    wf::Sprite* windowDirt = nullptr;
    wf::Sprite* wiper = nullptr;
    wf::Sprite* wiperShadow = nullptr;
};
