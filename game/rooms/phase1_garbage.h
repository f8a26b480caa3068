// The study's second task, the garbage: seven pieces lie on the floor and go
// into the dust bin on the right. A piece jumps into the bin the moment the
// finger that drags it reaches the bin.
#pragma once

#include "game/rooms/phase1.h"

namespace wf {
class ParticleSystem;
}

class GarbageTask : public Phase1 {
public:
    static constexpr int kPieces = 7;
    // A piece in the bin (opacity 255: still on the floor).
    static constexpr uint8_t kThrownOpacity = 250;

    void create_SubLevel_Phase2() override;
    // Every 3 s a piece still on the floor pops; once all seven are in the bin, the completion.
    void dust_Random_Effect();
    // Pick-up of a piece lying still; the drag that throws it once the finger is
    // over the bin; the release elsewhere that sends it home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* garbage[kPieces + 1] = {};
    wf::Sprite* garbageShadows[kPieces + 1] = {}; // children of their pieces
    wf::Sprite* dustBin = nullptr;                // its box is the target
    wf::Sprite* dustBinShadow = nullptr;
    wf::Sprite* binMark = nullptr; // hidden; where a thrown piece lands
    wf::Vec2 garbageHomes[kPieces + 1] = {};
    wf::ParticleSystem* dragTrail = nullptr; // follows the held piece
};
