// Room 2: the living room: shoes on the rack (task 1), cassettes on the shelf (2),
// the window cleaned (3), toys into their boxes (4).
// The frame is RoomFrame; each task is a class of its own file that derives
// from Phase2, listed in the room's table (phase2.cpp).
#pragma once

#include "game/rooms/room_frame.h"

namespace wf {
class Scene;
}

class Phase2 : public RoomFrame {
public:
    // A new scene holding the room on the current task (its class from the table).
    static wf::Scene* scene();
    const char* kindName() const override { return "Phase2"; }

    int roomNumber() const override { return 2; }
    const char* analyticsName() const override { return "Wumblefold_Phase2"; }
    std::string backgroundFile(int task, bool tallPhone) const override;
    bool* completionFlags() const override;
};
