// The living room's first task, the shoe rack: one shoe of each of six pairs
// stands on the rack, its partner lies on the floor at a random angle. A loose
// shoe goes onto the rack beside its partner the moment the finger reaches the
// partner or the empty place next to it.
#pragma once

#include "game/rooms/phase2.h"

class ShoeRackTask : public Phase2 {
public:
    static constexpr int kPairs = 6;
    static constexpr int kFloorLayouts = 3;

    void create_SubLevel_Phase1() override;
    // Hint pops every 3 s over the loose shoes still on the floor; once the
    // sixth pair is complete, the completion sequence.
    void shoes_Random_Effect();
    // Pick-up of a loose shoe (its partner on the rack calls for it); the drag
    // that completes the pair the moment the finger reaches the partner or its
    // place; the release elsewhere that sends the shoe home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // Arrays indexed from 1; element 0 stays empty. Every sprite's tag is its pair.
    wf::Sprite* rackShoe[kPairs + 1] = {};  // the shoe on the rack from the start
    wf::Sprite* rackSlot[kPairs + 1] = {};  // the partner's place beside it; hidden until the pair is done
    wf::Sprite* looseShoe[kPairs + 1] = {}; // the partner on the floor
    wf::Vec2 rackPoint[kPairs + 1][2] = {}; // where rackShoe and rackSlot stand
    wf::Vec2 shoeHome[kPairs + 1] = {};     // where each loose shoe lies and returns to

    // The floor point of loose shoe `shoe` (1 to 6) in floor layout `layout` (0 to 2), design units.
    static wf::Vec2 floorPoint(int layout, int shoe);
};
