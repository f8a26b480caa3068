// The living room's last task, the toy boxes: ten toys lie about the room and
// two toy boxes stand on the floor; toys 1 to 6 belong in box 1, toys 7 to 10
// in box 2, whichever side each box stands on (a random draw). A toy drops
// into its box the moment the finger enters that box.
#pragma once

#include "game/rooms/phase2.h"

class ToyBoxesTask : public Phase2 {
public:
    static constexpr int kToys = 10;
    static constexpr int kBoxes = 2;

    void create_SubLevel_Phase4() override;
    // Hint pops every 3 s over the toys still lying about; once the tenth toy
    // is in its box, the completion sequence (the panel opens).
    void toys_Random_Effect();
    // Pick-up of a toy; the drag that drops it into its own box the moment the
    // finger enters it; the release elsewhere that sends it home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // The box toy `toy` belongs in: 1 for toys 1 to 6, 2 for toys 7 to 10.
    static int boxOf(int toy) { return toy <= 6 ? 1 : 2; }

    wf::Sprite* sofa = nullptr;
    wf::Sprite* table = nullptr;
    // Arrays indexed from 1; element 0 stays empty. A toy's opacity is its
    // state: 255 still to put away, 250 in its box.
    wf::Sprite* toy[kToys + 1] = {};       // tag = index
    wf::Sprite* toyShadow[kToys + 1] = {}; // a child of its toy
    wf::Sprite* boxFront[kBoxes + 1] = {}; // drawn over the toys inside
    wf::Sprite* boxBack[kBoxes + 1] = {};  // drawn under them
    wf::Vec2 toyHome[kToys + 1] = {};
};
