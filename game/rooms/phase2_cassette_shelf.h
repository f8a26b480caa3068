// The living room's second task, the cassette shelf: a shelf of ten places on
// the wall, three filled from the start, and seven cassettes lying about the
// room. Any empty place takes any cassette, which then shows as the standard
// shelved cassette.
#pragma once

#include "game/rooms/phase2.h"

class CassetteShelfTask : public Phase2 {
public:
    static constexpr int kPlaces = 10;
    static constexpr int kFilledAtStart = 3;

    void create_SubLevel_Phase2() override;
    // Hint pops every 3 s over the cassettes still lying about; once the tenth
    // place is filled, the completion sequence.
    void cassette_Random_Effect();
    // Pick-up of a cassette (the shelf glows); the drag that puts it into the
    // first empty place under the finger; the release elsewhere that sends it home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    wf::Sprite* cdShelf = nullptr;
    wf::Sprite* shelfHint = nullptr;
    // Arrays indexed from 1; element 0 stays empty. Tags are the index.
    wf::Sprite* cassette[kPlaces + 1] = {};     // the loose cassettes
    wf::Sprite* cassetteSlot[kPlaces + 1] = {}; // the shelf's places: hidden = empty, visible = filled
    wf::Vec2 cassetteHome[kPlaces + 1] = {};    // where each cassette lies and returns to
};
