// Room 1, the study: books on the shelf by kind (task 1), garbage into the
// dust bin (2), picture frames on the wall (3), stationery into its drawer (4).
// The frame is RoomFrame; each task lives in its own file (phase1_book_shelf.cpp, ...).
#pragma once

#include "game/rooms/room_frame.h"

namespace wf {
class Scene;
}

class Phase1 : public RoomFrame {
public:
    // Layer factory: the built room, autoreleased, or nullptr.
    static Phase1* create();
    // A new scene holding a new room.
    static wf::Scene* scene();
    const char* kindName() const override { return "Phase1"; }

    int roomNumber() const override { return 1; }
    const char* analyticsName() const override { return "Wumblefold_Phase1"; }
    // Tasks 1 to 3 have a frame background; task 4 lays out its own.
    std::string backgroundFile(int task, bool tallPhone) const override;
    bool* completionFlags() const override;

    void create_SubLevel_Phase1() override;
    void create_SubLevel_Phase2() override;
    void create_SubLevel_Phase3() override;
    void create_SubLevel_Phase4() override;
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // --- task 1, the book shelf (phase1_book_shelf.cpp) --------------------------
    static constexpr int kBookKinds = 4;
    static constexpr int kShelfSlots = 16;
    static constexpr int kLooseBooks = 7;
    // Book kind for loose book `index` (5 to 7): random, never the kind of book index - 1.
    int generate_Random_Book(int index);
    // Closes the row of loose books up after a book is shelved; after the last, the completion.
    void bottom_Book_Entry_Effect();
    void bookShelfTouchBegan();
    void bookShelfTouchMoved();
    void bookShelfTouchEnded();

    wf::Sprite* bottomShelf = nullptr;
    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* bottomBooks[30] = {}; // loose books, tag = kind 1..4
    wf::Sprite* shelfBooks[30] = {};  // shelf slots, tag = kind; hidden = empty
    wf::Vec2 bottomSlots[30] = {};    // resting places on the low shelf
    wf::Vec2 shelfSlots[30] = {};     // positions of the shelf slots
    wf::Vec2 dragStart;               // where the held book was picked up
    wf::Sprite* shelfFrames[5] = {};  // pulsing frame of the compartment of kind 1..4
};
