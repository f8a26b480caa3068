// The living room's third task, the window: two passes over the dirty glass.
// First the spray bottle is drawn across it and foam bubbles appear wherever
// its nozzle passes; when all 114 spots carry foam the bottle leaves and the
// wiper pops in. Every foam bubble the wiper then touches goes, and the dirt
// fades a little with it; when no foam is left the glass is clean.
#pragma once

#include "game/rooms/phase2.h"

namespace wf {
class ParticleSystem;
}

class WindowCleaningTask : public Phase2 {
public:
    static constexpr int kFoamSpots = 114;
    // Tools in selectedItem, and the foam state in each bubble's tag.
    static constexpr int kSprayBottle = 1;
    static constexpr int kWiper = 2;
    static constexpr int kNoFoam = 1;
    static constexpr int kFoam = 2;
    // A tool's state in its opacity (and the dirt's start opacity).
    static constexpr uint8_t kActive = 255;
    static constexpr uint8_t kInactive = 250;
    // The dirt each wiped bubble takes away.
    static constexpr int kDirtPerBubble = 4;
    // The tool sound restarts at most this often within one drag.
    static constexpr float kToolSoundGap = 0.8f;

    void create_SubLevel_Phase3() override;
    // After a release: the active tool pulses for attention; once the glass is
    // clean, the completion sequence.
    void spray_And_Soap_Effect();
    // The tool sound may start again.
    void spray_Sound_Reset();
    // Taking the active tool; spraying foam or wiping it off while it is
    // dragged; the release that sends the tool back to its corner.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // The design point of bubble spot `spot` (1 to 114), row by row.
    static wf::Vec2 spotPoint(int spot);

    int bubbleCount = 0; // bubbles with foam (tag 2) on the glass
    bool toolSoundBusy = false;
    bool glassCleaned = false;
    wf::Sprite* windowGlass = nullptr;
    wf::Sprite* windowDirt = nullptr;
    wf::Sprite* sprayBottle = nullptr;
    wf::Sprite* wiper = nullptr;
    wf::Sprite* sprayShadow = nullptr;
    wf::Sprite* wiperShadow = nullptr;
    wf::Sprite* foamBubble[kFoamSpots + 1] = {}; // indexed from 1
    wf::Sprite* toolProbe = nullptr;             // invisible; its box is the held tool's contact area
    wf::ParticleSystem* sprayParticles = nullptr;
    wf::Vec2 foamPoint[kFoamSpots + 1] = {};

private:
    void spray();
    void wipe();
    void endSpraying();
    void endWiping();
    // Sends a tool to the corner (design (900, 150)) and shrinks it to nothing.
    void retire(wf::Sprite* tool);
};
