// Two passes over dirty glass, the living room's window and the bedroom's
// mirror alike. First the spray bottle is drawn across the glass and a foam
// bubble appears wherever its nozzle passes; once enough spots carry foam the
// bottle leaves and the wiper (the window's blade, the mirror's sponge) pops in.
// Every foamed bubble the wiper then reaches goes and takes a little of the
// dirt with it; when no foam is left the glass is clean and the completion
// follows.
//
// The foam is counted, not the pixels: each bubble keeps its state in its tag,
// bubbleCount is the number tagged as foam after every event, a spot never
// counts twice, and the dirt fades only with foam that is wiped away. A small
// invisible probe travels with the held tool: every bubble whose box meets the
// probe's box changes state in that event, so a fast pass takes several at once.
// A tool that is not available (opacity kInactive) ignores touches.
//
// How a task uses it: the task derives from its room and from SprayAndWipe,
// hands the constructor its Layout (what differs: spots, pictures, the probe's
// place on each tool, the voices) and its Parts (the members it names in its
// own words), builds what is its own (the glass, the dirt, its opening prompts)
// and then calls buildTools, and forwards its three touch branches to
// touchBegan, touchMoved and touchEnded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace wf {
class ParticleSystem;
class Sprite;
} // namespace wf
class RoomFrame;

class SprayAndWipe {
public:
    // The tool held, in selectedItem.
    static constexpr int kSprayBottle = 1;
    static constexpr int kWiper = 2;
    // A bubble's state, in its tag.
    static constexpr int kNoFoam = 1;
    static constexpr int kFoam = 2;
    // A tool's state in its opacity: kActive can be taken (and the dirt's start opacity).
    static constexpr uint8_t kActive = 255;
    static constexpr uint8_t kInactive = 250;
    // The dirt's opacity each wiped bubble takes away.
    static constexpr int kDirtPerBubble = 4;
    // The tool's sound (and the spray's jet) restarts at most this often within one drag.
    static constexpr float kToolSoundGap = 0.8f;

    // What differs between one glass and another, in design units.
    struct Layout {
        const wf::Vec2* spots = nullptr; // the bubble spots' design points, spot 1 first
        int spotCount = 0;
        int foamToEndSpraying = 0; // foamed bubbles that end the spray pass
        wf::Vec2 toolHome;         // where both tools stand, and go back to
        const char* sprayPicture = "";
        const char* wiperPicture = "";
        const char* shadowPicture = ""; // under either tool
        float sprayShadowDrop = 0;      // each shadow's centre below its tool's centre
        float wiperShadowDrop = 0;
        wf::Vec2 nozzle;             // the spray's probe from the bottle's centre
        float jetLeft = 0;           // the spray's jet, left of the probe
        float wiperLift = 0;         // the wiper's centre above the finger
        wf::Vec2 blade;              // the wiper's probe from its centre
        const char* wipePrompt = ""; // spoken when the wiper pops in, for its fit in voices.txt
        int task = 0;                // the room's task number, for the completion
        const char* cleanVoice = ""; // the completion voice
    };
    // The task's own members for the wiper, its shadow, the dirt and the flag
    // set once the glass is clean; the helper reads and sets them.
    struct Parts {
        wf::Sprite*& wiper;
        wf::Sprite*& wiperShadow;
        wf::Sprite*& dirt;
        bool& cleaned;
    };

    // `room` is the task itself; `layout` must outlive it (a constant of the task).
    SprayAndWipe(RoomFrame& room, const Layout& layout, Parts parts);

    // The spray's particles, both tools in their home (the bottle growing in),
    // the probe, the bubbles (added last, so the foam lies over the dirt), the
    // entry sound, the demonstration from the tools' home to the glass's middle,
    // and the first pulse. Called after the task has added its glass and dirt.
    void buildTools();
    // Timer target: the available tool pulses for attention; once the glass is
    // clean, the completion sequence.
    void spray_And_Soap_Effect();
    // Timer target: the tool's sound may start again.
    void spray_Sound_Reset();
    // Taking the available tool; spraying foam or wiping it off while it is
    // dragged; the release that sends the tool home with a hop.
    void touchBegan();
    void touchMoved();
    void touchEnded();

    int bubbleCount = 0; // bubbles tagged kFoam
    bool toolSoundBusy = false;
    wf::Sprite* sprayBottle = nullptr;
    wf::Sprite* sprayShadow = nullptr;
    // Indexed from 1 to the spot count; element 0 stays empty.
    std::vector<wf::Sprite*> foamBubble;
    std::vector<wf::Vec2> foamPoint; // each bubble's placed design point
    wf::Sprite* toolProbe = nullptr; // invisible; its box is the held tool's contact area
    wf::ParticleSystem* sprayParticles = nullptr;

private:
    void takeTool(wf::Sprite* tool, wf::Sprite* shadow, int held);
    void spray();
    void wipe();
    void endSpraying();
    void endWiping();
    // Sends a spent tool home, shrinking it to nothing, and parks the probe.
    void retire(wf::Sprite* tool);

    RoomFrame& room_;
    const Layout& layout_;
    Parts parts_;
};
