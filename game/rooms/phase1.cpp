// Room 1: its pictures and flags, and its table of tasks.
#include "game/rooms/phase1.h"

#include "engine/base/log.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/rooms/phase1_book_shelf.h"
#include "game/rooms/phase1_garbage.h"
#include "game/rooms/phase1_picture_frames.h"
#include "game/rooms/phase1_stationery.h"

using namespace wf;

namespace {

// The study's tasks 1 to 4; nullptr: not built yet, the room opens with its frame only.
const RoomFrame::TaskScene kStudyTasks[4] = {
    &RoomFrame::taskScene<BookShelfTask>,     // 1
    &RoomFrame::taskScene<GarbageTask>,       // 2
    &RoomFrame::taskScene<PictureFramesTask>, // 3
    &RoomFrame::taskScene<StationeryTask>,    // 4
};

} // namespace

Scene* Phase1::scene() { return roomScene<Phase1>(kStudyTasks); }

std::string Phase1::backgroundFile(int task, bool tallPhone) const {
    if (task == 4) return ""; // the stationery task lays out its own
    return formatString(tallPhone ? "Phase1_%d_backGround_I5.png" : "Phase1_%d_backGround.png", task);
}

bool* Phase1::completionFlags() const { return Level1_Sub_Level_Finished; }

Sprite* Phase1::addLowShelf() {
    // The tall-phone shelf is drawn for that screen; the normal one is stretched.
    return isIphone5 ? addSprite(this, "Phase1_BookView_Bottom_Self_I5.png", designPoint(512, 80), kTaskZ)
                     : addSprite(this, "Phase1_BookView_Bottom_Self_Ipad.png", designPoint(512, 80), kTaskZ,
                                 placementScaleX(), placementScaleY());
}
