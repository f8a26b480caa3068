// The scene factory of the three rooms, so that the map opens a room by number.
#include "game/rooms/phase1.h"
#include "game/rooms/phase2.h"
#include "game/rooms/phase3.h"
#include "game/screens/scene_changes.h"

wf::Scene* createRoomScene(int room) {
    switch (room) {
    case 1: return Phase1::scene();
    case 2: return Phase2::scene();
    case 3: return Phase3::scene();
    default: return nullptr;
    }
}
