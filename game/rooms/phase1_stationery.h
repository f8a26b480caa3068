// The study's fourth and last task, the stationery: the desk drawer slides
// open; two books, four sketch pens, four colours and five pencils lie tilted
// on the desk, one of each group already in its compartment. Every loose item
// goes to its own place in the drawer.
#pragma once

#include "game/rooms/phase1.h"

class StationeryTask : public Phase1 {
public:
    static constexpr int kItems = 15;
    // Items 1, 3, 7 and 11 lie in the drawer from the start; doneCount counts them.
    static constexpr int kInPlaceAtStart = 4;
    // An item in its place (opacity 255: still loose or held).
    static constexpr uint8_t kPlacedOpacity = 250;
    // Z-orders of the desk view: items in place lie under the desk top, loose ones on it.
    static constexpr int kPlacedZ = 1;
    static constexpr int kDeskTopZ = 2;
    static constexpr int kLooseZ = 5;

    void create_SubLevel_Phase4() override;
    // Every 3 s a loose item pops; once all fifteen are in place, the completion.
    void table_Item_Random_Effect();
    // Pick-up of a loose item lying still; the drag that places it once its box
    // reaches its own place; the release elsewhere that sends it back.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // The rectangle around item `slot`'s place that accepts it (100 x 150 design units).
    wf::Rect dropZone(int slot) const;
    // The compartment highlight of item i's group.
    wf::Sprite* groupHintOf(int item) const;

    wf::Sprite* lowerBackground = nullptr;
    wf::Sprite* upperBackground = nullptr;
    wf::Sprite* drawerCover = nullptr;
    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* stationery[kItems + 1] = {};        // tag = index
    wf::Sprite* stationeryShadows[kItems + 1] = {}; // children of their items
    wf::Vec2 stationerySlots[kItems + 1] = {};
    wf::Vec2 stationeryStarts[kItems + 1] = {};
    wf::Sprite* groupHints[5] = {}; // books, colours, sketch pens, pencils
};
