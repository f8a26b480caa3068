// Room 1, the study: books on the shelf by kind (task 1), garbage into the
// dust bin (2), picture frames on the wall (3), stationery into its drawer (4).
// The frame is RoomFrame; each task is a class of its own file that derives
// from Phase1 (phase1_book_shelf.h, ...), listed in the room's table (phase1.cpp).
#pragma once

#include "game/rooms/room_frame.h"

namespace wf {
class Scene;
}

class Phase1 : public RoomFrame {
public:
    // A new scene holding the room on the current task (its class from the table).
    static wf::Scene* scene();
    const char* kindName() const override { return "Phase1"; }

    int roomNumber() const override { return 1; }
    const char* analyticsName() const override { return "Wumblefold_Phase1"; }
    // Tasks 1 to 3 have a frame background; task 4 lays out its own.
    std::string backgroundFile(int task, bool tallPhone) const override;
    bool* completionFlags() const override;

protected:
    // The low shelf along the bottom of the screen, which the book-shelf and
    // picture-frame tasks stand their loose things on (added at z-order 0).
    wf::Sprite* addLowShelf();
};
