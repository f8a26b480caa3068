// Room 3: its pictures and flags, and which task's branch a touch goes to.
#include "game/rooms/phase3.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"

using namespace wf;

Phase3* Phase3::create() { return createAutoreleased<Phase3>(); }

Scene* Phase3::scene() { return Scene::createWith<Phase3>(); }

std::string Phase3::backgroundFile(int task, bool tallPhone) const {
    return formatString(tallPhone ? "Phase3_%d_Background_I5.png" : "Phase3_%d_Background.png", task);
}

bool* Phase3::completionFlags() const { return Level3_Sub_Level_Finished; }

// The task branches of the touch handlers, by the task being played.
void Phase3::taskTouchBegan() {
    switch (Sub_Level) {
    default: break;
    }
}

void Phase3::taskTouchMoved() {
    switch (Sub_Level) {
    default: break;
    }
}

void Phase3::taskTouchEnded() {
    switch (Sub_Level) {
    default: break;
    }
}

// Tasks whose builders are not written yet: the room shows its frame only.
void Phase3::create_SubLevel_Phase1() { taskNotBuilt(1); }
void Phase3::create_SubLevel_Phase2() { taskNotBuilt(2); }
void Phase3::create_SubLevel_Phase3() { taskNotBuilt(3); }
void Phase3::create_SubLevel_Phase4() { taskNotBuilt(4); }
