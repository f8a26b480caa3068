// Room 2: the living room: shoes on the rack (task 1), cassettes on the shelf (2),
// the window cleaned (3), toys into their boxes (4).
// The frame is RoomFrame; each task lives in its own file (phase2_*.cpp).
#pragma once

#include "game/rooms/room_frame.h"

namespace wf {
class Scene;
}

class Phase2 : public RoomFrame {
public:
    // Layer factory: the built room, autoreleased, or nullptr.
    static Phase2* create();
    // A new scene holding a new room.
    static wf::Scene* scene();
    const char* kindName() const override { return "Phase2"; }

    int roomNumber() const override { return 2; }
    const char* analyticsName() const override { return "Wumblefold_Phase2"; }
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
