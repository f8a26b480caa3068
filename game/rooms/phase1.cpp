// Room 1: its pictures and flags, and which task's branch a touch goes to.
#include "game/rooms/phase1.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"

using namespace wf;

Phase1* Phase1::create() { return createAutoreleased<Phase1>(); }

Scene* Phase1::scene() { return Scene::createWith<Phase1>(); }

std::string Phase1::backgroundFile(int task, bool tallPhone) const {
    if (task == 4) return ""; // the stationery task lays out its own
    return formatString(tallPhone ? "Phase1_%d_backGround_I5.png" : "Phase1_%d_backGround.png", task);
}

bool* Phase1::completionFlags() const { return Level1_Sub_Level_Finished; }

// The task branches of the touch handlers, by the task being played.
void Phase1::taskTouchBegan() {
    switch (Sub_Level) {
    case 1: bookShelfTouchBegan(); break;
    default: break;
    }
}

void Phase1::taskTouchMoved() {
    switch (Sub_Level) {
    case 1: bookShelfTouchMoved(); break;
    default: break;
    }
}

void Phase1::taskTouchEnded() {
    switch (Sub_Level) {
    case 1: bookShelfTouchEnded(); break;
    default: break;
    }
}

// Tasks whose builders are not written yet: the room shows its frame only.
void Phase1::create_SubLevel_Phase2() { taskNotBuilt(2); }
void Phase1::create_SubLevel_Phase3() { taskNotBuilt(3); }
void Phase1::create_SubLevel_Phase4() { taskNotBuilt(4); }
