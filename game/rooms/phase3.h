// Room 3: the bedroom: the floor vacuumed (task 1), the mirror cleaned (2),
// clothes into baskets and onto hangers (3), the bed made (4).
// The frame is RoomFrame; each task lives in its own file (phase3_*.cpp).
#pragma once

#include "game/rooms/room_frame.h"

namespace wf {
class Scene;
}

class Phase3 : public RoomFrame {
public:
    // Layer factory: the built room, autoreleased, or nullptr.
    static Phase3* create();
    // A new scene holding a new room.
    static wf::Scene* scene();
    const char* kindName() const override { return "Phase3"; }

    int roomNumber() const override { return 3; }
    const char* analyticsName() const override { return "Wumblefold_Phase3"; }
    std::string backgroundFile(int task, bool tallPhone) const override;
    bool* completionFlags() const override;

    void create_SubLevel_Phase1() override;
    void create_SubLevel_Phase2() override;
    void create_SubLevel_Phase3() override;
    void create_SubLevel_Phase4() override;
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;
};
