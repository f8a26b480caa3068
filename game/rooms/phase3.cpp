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
void Phase3::task_TouchBegan() {
    switch (Sub_Level) {
    default: break;
    }
}

void Phase3::task_TouchMoved() {
    switch (Sub_Level) {
    default: break;
    }
}

void Phase3::task_TouchEnded() {
    switch (Sub_Level) {
    default: break;
    }
}

// Tasks whose builders are not written yet: the room shows its frame only.
void Phase3::create_SubLevel_Phase1() { task_Not_Built(1); }
void Phase3::create_SubLevel_Phase2() { task_Not_Built(2); }
void Phase3::create_SubLevel_Phase3() { task_Not_Built(3); }
void Phase3::create_SubLevel_Phase4() { task_Not_Built(4); }
