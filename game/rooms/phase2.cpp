// Room 2: its pictures and flags, and its table of tasks.
#include "game/rooms/phase2.h"

#include "engine/base/log.h"
#include "game/app/globals.h"
#include "game/rooms/phase2_cassette_shelf.h"
#include "game/rooms/phase2_shoe_rack.h"
#include "game/rooms/phase2_toy_boxes.h"
#include "game/rooms/phase2_window.h"

using namespace wf;

namespace {

// The living room's tasks 1 to 4; nullptr: not built yet, the room opens with its frame only.
const RoomFrame::TaskScene kLivingRoomTasks[4] = {
    &RoomFrame::taskScene<ShoeRackTask>,       // 1
    &RoomFrame::taskScene<CassetteShelfTask>,  // 2
    &RoomFrame::taskScene<WindowCleaningTask>, // 3
    &RoomFrame::taskScene<ToyBoxesTask>,       // 4
};

} // namespace

Scene* Phase2::scene() { return roomScene<Phase2>(kLivingRoomTasks); }

std::string Phase2::backgroundFile(int task, bool tallPhone) const {
    if (task == 4) return tallPhone ? "Phase2_MainView_Background_I5.png" : "Phase2_MainView_Background.png";
    return formatString(tallPhone ? "Phase2_%d_Background_I5.png" : "Phase2_%d_Background.png", task);
}

bool* Phase2::completionFlags() const { return Level2_Sub_Level_Finished; }
