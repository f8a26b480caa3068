// The bedroom's second task, the mirror: first the spray bottle foams 82 of
// the 83 spots on the dirty mirror, then the sponge wipes every foamed spot
// away while the dirt fades. The spots are counted, not the pixels: each foam
// bubble keeps its state in its tag, and a small invisible probe that travels
// with the active tool decides which bubbles the tool reaches.
#pragma once

#include "game/rooms/phase3.h"

namespace wf {
class ParticleSystem;
}

class MirrorCleaningTask : public Phase3 {
public:
    static constexpr int kSpots = 83;
    static constexpr int kSprayPhaseEnd = 82; // foamed bubbles that end the spray phase
    static constexpr int kBottleHeld = 1;     // selectedItem while the bottle is held
    static constexpr int kSpongeHeld = 2;     // selectedItem while the sponge is held
    static constexpr int kClean = 1;          // a bubble's tag: no foam
    static constexpr int kFoamed = 2;         // a bubble's tag: foam showing

    void create_SubLevel_Phase2() override;
    // One-shot timer target: the available tool pulses; once the mirror is clean, the completion.
    void spray_And_Soap_Effect();
    // One-shot timer target: the tool's sound may start again.
    void spray_Sound_Reset();
    // Pick-up of the tool that is available; the drag that foams or wipes the
    // bubbles under the probe; the release that sends the tool home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    int bubbleCount = 0;
    bool toolSoundBusy = false;
    bool taskDone = false;
    wf::Sprite* mirrorDirt = nullptr;
    wf::Sprite* sprayBottle = nullptr; // opacity 255: can be taken; 250: not available
    wf::Sprite* sponge = nullptr;
    wf::Sprite* sprayShadow = nullptr;
    wf::Sprite* spongeShadow = nullptr;
    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* foamBubble[kSpots + 1] = {};
    wf::Sprite* toolProbe = nullptr;
    wf::ParticleSystem* sprayParticles = nullptr;
    wf::Vec2 foamPoint[kSpots + 1] = {};

private:
    void spray();
    void wipe();
    void endSprayPhase();
    void mirrorClean();
    void takeTool(wf::Sprite* tool, wf::Sprite* shadow, int held);
};
