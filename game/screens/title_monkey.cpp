// The title screen's monkey: an idle loop, now and then a random animation with
// its voice, and one of four tap reactions. Its shadow is a second skeleton,
// a child of the monkey, that mirrors every animation.
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/skeleton/skeleton.h"
#include "game/app/placement.h"
#include "game/screens/baby_main_screen.h"

using namespace wf;

namespace {

constexpr int kTrack = 1;

struct RandomMove {
    const char* animation;
    const char* sound; // nullptr: the monkey only looks round, silently
};
const RandomMove kRandomMoves[6] = {
    {"Happy", "Monkey_Happy.mp3"},
    {"Jump", "Monkey_Jump.mp3"},
    {"Looking_up_side_EB", nullptr},
    {"Looking_down_side_EB", nullptr},
    {"Looking_left_side_EB", "Monkey_Looking_right_side_EB.mp3"},
    {"Looking_right_side_EB", "Monkey_Looking_right_side_EB.mp3"},
};

SkeletonAnimation* makeIdleSkeleton(const char* json, const char* atlas) {
    SkeletonAnimation* skeleton = SkeletonAnimation::create(json, atlas, 1.0f);
    if (!skeleton) return nullptr;
    skeleton->setAnimation(kTrack, "idle_EB", true);
    skeleton->setSlotsToSetupPose();
    skeleton->setTimeScale(0.8f);
    return skeleton;
}

// One animation, then back to the breathing loop.
void playOnce(SkeletonAnimation* skeleton, const char* animation) {
    if (!skeleton) return;
    skeleton->setToSetupPose();
    skeleton->setAnimation(kTrack, animation, false);
    skeleton->addAnimation(kTrack, "idle_EB", true, 0.0f);
}

} // namespace

void Baby_Main_Screen::buildMonkey() {
    monkey = makeIdleSkeleton("manky.json", "manky.atlas");
    if (monkey) {
        monkey->setScale(0.5f * placementMeanScale());
        monkey->setPosition(designPoint(826, 172));
        addChild(monkey, 0);
        monkeyShadow = makeIdleSkeleton("manky_Shodow.json", "manky_Shodow.atlas");
        if (monkeyShadow) {
            monkeyShadow->setPosition(0.0f, -5.0f);
            monkey->addChild(monkeyShadow, -1);
        }
    }
    monkeyReady = true;
}

void Baby_Main_Screen::Char_Monkey_img_Animation() {
    const unsigned r = random32() % 6;
    wf::logDebug("Animatiopn %d", static_cast<int>(r) + 1);
    if (!monkeyReady) return;
    monkeyReady = false;
    playOnce(monkey, kRandomMoves[r].animation);
    playOnce(monkeyShadow, kRandomMoves[r].animation);
    if (kRandomMoves[r].sound) Audio::playEffect(kRandomMoves[r].sound);
}

void Baby_Main_Screen::Char_Tap_Anim() {
    const unsigned r = random32() % 4;
    wf::logDebug("Animatiopn %d", static_cast<int>(r) + 1);
    monkeyReady = false;
    // The tap answers at once, with its sound: queued behind the idle loop or a random move
    // it would wait for the round to end, and the return to idle 2.5 s later cut it unseen.
    const std::string animation = "Tap_" + std::to_string(r + 1);
    playOnce(monkey, animation.c_str());
    playOnce(monkeyShadow, animation.c_str());
    Audio::playEffect("Monkey_Tap_" + std::to_string(r + 1) + ".mp3");
    // Every tap gets its own return to idle, so the key must differ per tap.
    scheduleOnce([this](float) { Char_Idle_Anim(); }, 2.5f, "Char_Idle_Anim#" + std::to_string(++idleTimerCount_));
}

void Baby_Main_Screen::Char_Idle_Anim() {
    for (SkeletonAnimation* skeleton : {monkey, monkeyShadow}) {
        if (!skeleton) continue;
        skeleton->setToSetupPose();
        skeleton->setAnimation(kTrack, "idle_EB", false);
    }
    monkeyReady = true;
}
