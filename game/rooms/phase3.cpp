// Room 3: its pictures and flags, and its table of tasks.
#include "game/rooms/phase3.h"

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "game/app/globals.h"
#include "game/rooms/phase3_bed_making.h"
#include "game/rooms/phase3_clothes.h"
#include "game/rooms/phase3_floor_vacuum.h"
#include "game/rooms/phase3_mirror_cleaning.h"

using namespace wf;

namespace {

// The bedroom's tasks 1 to 4; nullptr: not built yet, the room opens with its frame only.
const RoomFrame::TaskScene kBedroomTasks[4] = {
    &RoomFrame::taskScene<FloorVacuumTask>,    // 1
    &RoomFrame::taskScene<MirrorCleaningTask>, // 2
    &RoomFrame::taskScene<ClothesTask>,        // 3
    &RoomFrame::taskScene<BedMakingTask>,      // 4
};

} // namespace

Scene* Phase3::scene() { return roomScene<Phase3>(kBedroomTasks); }

std::string Phase3::backgroundFile(int task, bool tallPhone) const {
    return formatString(tallPhone ? "Phase3_%d_Background_I5.png" : "Phase3_%d_Background.png", task);
}

bool* Phase3::completionFlags() const { return Level3_Sub_Level_Finished; }

void Phase3::pulseForever(Node* node, float a, float b, float half) {
    const float x = node->getScaleX(), y = node->getScaleY();
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(half, x + a, y + b), ScaleTo::create(half, x, y))));
}
