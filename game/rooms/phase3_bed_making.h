// The bedroom's fourth task, the bed making, the last task of the game: the
// loose pillow goes onto the bed beside the other, six dirty clothes into the
// laundry basket and the teddy back onto its shelf; then an arrow points at the
// rumpled sheet, and a tap on it makes the bed.
#pragma once

#include "game/rooms/phase3.h"

class BedMakingTask : public Phase3 {
public:
    static constexpr int kItems = 9;      // the pillow on the bed, the loose pillow, six clothes, the teddy
    static constexpr int kSheetHeld = 10; // selectedItem while the finger is on the sheet
    static constexpr int kPillow = 2;
    static constexpr int kTeddy = 9;

    void create_SubLevel_Phase4() override;
    // The hint pop every 3 s (the loose pillow or a cloth still at home), and the completion once the bed is made.
    void bedView_Items_Random_Effect();
    // Pick-up of an item still to do, or a touch on the sheet once the eight are done;
    // the drag that puts an item away the moment the finger enters its target; the
    // release that makes the bed or sends an item home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;
    // A shared picture shows the room, not the arrow that points the child on.
    std::vector<wf::Node*> snapshotHiddenNodes() override;

    int savedZOrder = 0;
    wf::Sprite* bedIndicator = nullptr;
    wf::Sprite* bedBack = nullptr;
    wf::Sprite* bedFront = nullptr;
    wf::Sprite* bedSheet = nullptr;
    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* bedItem[kItems + 1] = {}; // done: opacity 250
    wf::Sprite* clock = nullptr;
    wf::Sprite* basketBack = nullptr;
    wf::Sprite* basketFront = nullptr;
    wf::Sprite* basketClothes = nullptr;
    wf::Sprite* pillowOutline = nullptr;
    wf::Sprite* teddyOutline = nullptr;
    wf::Vec2 bedItemPos[kItems + 1] = {};

private:
    void placeOnOutline(wf::Sprite* item, wf::Sprite* outline, const std::string& picture);
    void throwIntoBasket(wf::Sprite* cloth);
    void makeTheBed();
};
