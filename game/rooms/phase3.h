// Room 3: the bedroom: the floor vacuumed (task 1), the mirror cleaned (2),
// clothes into baskets and onto hangers (3), the bed made (4).
// The frame is RoomFrame; each task is a class of its own file that derives
// from Phase3, listed in the room's table (phase3.cpp).
#pragma once

#include "game/rooms/room_frame.h"

namespace wf {
class Scene;
}

class Phase3 : public RoomFrame {
public:
    // A new scene holding the room on the current task (its class from the table).
    static wf::Scene* scene();
    const char* kindName() const override { return "Phase3"; }

    int roomNumber() const override { return 3; }
    const char* analyticsName() const override { return "Wumblefold_Phase3"; }
    std::string backgroundFile(int task, bool tallPhone) const override;
    bool* completionFlags() const override;

protected:
    // A pulse about the node's scale now, forever: up by (a, b) over `half` seconds and back.
    static void pulseForever(wf::Node* node, float a, float b, float half);
};
