// The bedroom's third task, the clothes: a shelf holds two nappies, two socks
// and four or six dresses, four pieces in view at a time. Nappies go into the
// right basket, socks into the left one, dresses onto the two hangers of the
// rail; a full pair of hangers slides away and two empty ones come back while
// dresses remain.
#pragma once

#include "game/rooms/phase3.h"

class ClothesTask : public Phase3 {
public:
    static constexpr int kMostPieces = 10;
    static constexpr int kTargets = 12;
    static constexpr int kShelfPlaces = 4;

    void create_SubLevel_Phase3() override;
    // The hint pop every 3 s (a piece still on the shelf), and the completion once all are put away.
    void dress_Random_Effect();
    // The pieces still on the shelf slide into its first free places; later ones keep waiting off screen.
    void bottom_Dress_Entry_Effect();
    // Pick-up of a piece that lies still; the drag that puts it away the moment it
    // overlaps a free target of its kind; the release elsewhere that sends it back.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    int itemsOnShelf = 0; // 8 or 10
    bool placedNow = false;
    wf::Vec2 dragStartPoint;
    wf::Sprite* shelf = nullptr;
    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* hangerStick[3] = {};         // empty hangers; hidden while a dress hangs there, tag = that dress's tag
    wf::Sprite* basketSprite[3] = {};        // 1 the sock basket, 2 the nappy basket
    wf::Sprite* slotItem[kTargets + 1] = {}; // basket places 1..6, hanging dresses 7..12
    wf::Sprite* panelItem[kMostPieces + 1] = {}; // the pieces, tag = kind (1, 2 nappies, 4, 5 socks, 7.. dresses)
    wf::Sprite* slotHint[5] = {};                // outlines of the free basket places 1, 2, 4, 5
    wf::Vec2 shelfPos[kShelfPlaces + 1] = {};
    wf::Vec2 slotPos[kTargets + 1] = {};

private:
    bool tryBasket(wf::Sprite* piece, int first, const char* picture, int pictureNumber, const char* logLine);
    bool tryHanger(wf::Sprite* piece);
    void putAway(wf::Sprite* piece, wf::Sprite* target);
    void hangerChange();
    void stillHangers(bool visibleOnly);
};
