// Room 2: its pictures and flags, and which task's branch a touch goes to.
#include "game/rooms/phase2.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"

using namespace wf;

Phase2* Phase2::create() { return createAutoreleased<Phase2>(); }

Scene* Phase2::scene() { return Scene::createWith<Phase2>(); }

std::string Phase2::backgroundFile(int task, bool tallPhone) const {
    if (task == 4) return tallPhone ? "Phase2_MainView_Background_I5.png" : "Phase2_MainView_Background.png";
    return formatString(tallPhone ? "Phase2_%d_Background_I5.png" : "Phase2_%d_Background.png", task);
}

bool* Phase2::completionFlags() const { return Level2_Sub_Level_Finished; }

// The task branches of the touch handlers, by the task being played.
void Phase2::taskTouchBegan() {
    switch (Sub_Level) {
    default: break;
    }
}

void Phase2::taskTouchMoved() {
    switch (Sub_Level) {
    default: break;
    }
}

void Phase2::taskTouchEnded() {
    switch (Sub_Level) {
    default: break;
    }
}

// Tasks whose builders are not written yet: the room shows its frame only.
void Phase2::create_SubLevel_Phase1() { taskNotBuilt(1); }
void Phase2::create_SubLevel_Phase2() { taskNotBuilt(2); }
void Phase2::create_SubLevel_Phase3() { taskNotBuilt(3); }
void Phase2::create_SubLevel_Phase4() { taskNotBuilt(4); }
