// The room's monkey: hidden while the task is played, it shows up and cheers at
// the completion, then rests and looks about now and then. Also the completion
// sequence that every task ends with.
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/skeleton/skeleton.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/room_frame.h"

using namespace wf;

namespace {

struct Look {
    const char* animation;
    const char* sound; // nullptr: a silent look
};

const Look kLooks[4] = {
    {"Down", nullptr},
    {"Right", "Monkey_Looking_right_side_EB.mp3"},
    {"Up", nullptr},
    {"Left", "Monkey_Looking_right_side_EB.mp3"},
};

constexpr float kLookToIdle = 2.0f;
constexpr float kCheerToIdle = 3.0f;

void startOnce(SkeletonAnimation* skeleton, const char* animation) {
    skeleton->setToSetupPose();
    skeleton->setAnimation(1, animation, false);
}

} // namespace

void RoomFrame::char_Idle_Anim() {
    monkeyIdle = true;
    startOnce(monkey, "Idle");
    startOnce(monkeyShadow, "Idle");
}

void RoomFrame::char_Random_Anim() {
    // monkeyIdle only turns true after the completion cheer, so no look comes before it.
    if (!monkeyIdle) return;
    monkeyIdle = false;
    const Look& look = kLooks[random32() & 3];
    monkey->addAnimation(1, look.animation, false, 0.0f);
    monkeyShadow->addAnimation(1, look.animation, false, 0.0f);
    if (look.sound) Audio::playEffect(look.sound);
    scheduleOnce([this](float) { char_Idle_Anim(); }, kLookToIdle, "char_Idle_Anim");
}

void RoomFrame::runCompletion(int task, float particleDelay, const char* voice) {
    // A second call (a hint-pop tick the task forgot to stop) would stack a
    // second Next pulse and burst on the first.
    if (completionRan_) return;
    completionRan_ = true;

    monkeyIdle = false;
    monkey->setVisible(true);
    startOnce(monkey, "Tap_1");
    startOnce(monkeyShadow, "Tap_1");

    unschedule("char_Idle_Anim");
    scheduleOnce([this](float) { char_Idle_Anim(); }, kCheerToIdle, "char_Idle_Anim");

    if (task >= 1 && task <= 4) completionFlags()[task] = true;

    particleLayer->ResetParticle(true, designPoint(512, 384), particleDelay);
    if (voice) {
        cancelOpeningPrompts();
        Audio::playEffect(voice);
    }

    if (task <= 3) panel->scaleOutNext();
    else panel->OpenSettingPanl();
}
