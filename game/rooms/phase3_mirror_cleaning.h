// The bedroom's second task, the mirror: two passes over the dirty mirror
// (room_spray_and_wipe.h). The spray bottle foams 82 of the 83 spots, then
// the sponge wipes every foamed spot away while the dirt fades.
#pragma once

#include "game/rooms/phase3.h"
#include "game/rooms/room_spray_and_wipe.h"

class MirrorCleaningTask : public Phase3, public SprayAndWipe {
public:
    static constexpr int kFoamSpots = 83;
    static constexpr int kSprayPhaseEnd = 82; // foamed bubbles that end the spray phase

    MirrorCleaningTask();
    void create_SubLevel_Phase2() override;
    void taskTouchBegan() override { touchBegan(); }
    void taskTouchMoved() override { touchMoved(); }
    void taskTouchEnded() override { touchEnded(); }

    bool taskDone = false;
    wf::Sprite* mirrorDirt = nullptr;
    wf::Sprite* sponge = nullptr; // the wiper of this glass
    wf::Sprite* spongeShadow = nullptr;
};
