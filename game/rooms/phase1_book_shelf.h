// The study's first task, the book shelf: seven loose books on a low shelf go
// up into the bookcase, each into the compartment of its kind (four kinds,
// four slots each; one book of each kind stands there from the start).
#pragma once

#include "game/rooms/phase1.h"

class BookShelfTask : public Phase1 {
public:
    static constexpr int kBookKinds = 4;
    static constexpr int kShelfSlots = 16;
    static constexpr int kLooseBooks = 7;

    void create_SubLevel_Phase1() override;
    // Book kind for loose book `index` (5 to 7): random, never the kind of book index - 1.
    int generate_Random_Book(int index);
    // Closes the row of loose books up after a book is shelved; after the last, the completion.
    void bottom_Book_Entry_Effect();
    // Pick-up of a loose book; the drag that shelves it the moment the finger
    // enters a free slot of its kind; the release elsewhere that sends it home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    wf::Sprite* bottomShelf = nullptr;
    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* bottomBooks[30] = {}; // loose books, tag = kind 1..4
    wf::Sprite* shelfBooks[30] = {};  // shelf slots, tag = kind; hidden = empty
    wf::Vec2 bottomSlots[30] = {};    // resting places on the low shelf
    wf::Vec2 shelfSlots[30] = {};     // positions of the shelf slots
    wf::Vec2 dragStart;               // where the held book was picked up
    wf::Sprite* shelfFrames[5] = {};  // pulsing frame of the compartment of kind 1..4
};
