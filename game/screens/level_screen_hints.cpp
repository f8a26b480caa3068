// The room map's invitations: every few seconds a random unfinished task of
// each room pulses its objects and sparkles; and the three small monkeys, which
// look about now and then and react to a tap.
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "game/app/globals.h"
#include "game/screens/level_screen.h"

using namespace wf;

namespace {
// Where each task's hint sparkles, in the room view's coordinates: on the task's main object.
const Vec2 kSparklePoints[4][5] = {
    {},
    {{}, {726, 466}, {687, 126}, {806, 699}, {414, 320}}, // shelf, dust bin, painting, chair
    {{}, {919, 261}, {313, 385}, {631, 551}, {124, 179}}, // shoe table, games table, window, sofa
    {{}, {172, 152}, {74, 378}, {293, 468}, {909, 374}},  // vacuum cleaner, mirror, book rack, bed
};
} // namespace

void LevelScreen::level1_Objects_Effect() {
    objectsEffect(1, Level1_Sub_Level_Finished, 0.2f, "level1_Objects_Effect");
}

void LevelScreen::level2_Objects_Effect() {
    objectsEffect(2, Level2_Sub_Level_Finished, 0.1f, "level2_Objects_Effect");
}

void LevelScreen::level3_Objects_Effect() {
    objectsEffect(3, Level3_Sub_Level_Finished, 0.1f, "level3_Objects_Effect");
}

void LevelScreen::objectsEffect(int room, const bool* finished, float pulse, const char* timerKey) {
    if (finished[1] && finished[2] && finished[3] && finished[4]) {
        unschedule(timerKey); // a finished room has nothing left to invite to
        return;
    }
    int task = static_cast<int>(random32() & 3u) + 1;
    while (finished[task]) task = static_cast<int>(random32() & 3u) + 1;

    for (const HintObject& object : hintObjects_[room][task]) {
        object.node->runAction(Sequence::create(ScaleTo::create(0.3f, object.scaleX + pulse, object.scaleY + pulse),
                                                ScaleTo::create(0.3f, object.scaleX, object.scaleY)));
    }
    for (ParticleSystem* sparkle : sparkles[room]) {
        if (!sparkle) continue;
        sparkle->setPosition(kSparklePoints[room][task]);
        sparkle->resetSystem();
    }
}

namespace {

void resetAndPlay(SkeletonAnimation* skeleton, const char* animation) {
    if (!skeleton) return;
    skeleton->setToSetupPose();
    skeleton->setAnimation(1, animation, false);
}

} // namespace

void LevelScreen::charTap(int room, const char* animation, const char* sound) {
    charactersReady = false;
    resetAndPlay(characters[room], animation);
    resetAndPlay(characterShadows[room], animation);
    Audio::playEffect(sound);
    scheduleOnce([this](float) { char_Idle_Anim(); }, 2.0f, "char_Idle_Anim");
}

void LevelScreen::char_Tap1_Anim(int room) { charTap(room, "Tap_1", "monkey tap_1.mp3"); }

void LevelScreen::char_Tap2_Anim(int room) { charTap(room, "Tap_2", "monkey tap_2.mp3"); }

void LevelScreen::char_Random_Anim() {
    if (!charactersReady) return;
    charactersReady = false;
    const int k = static_cast<int>(random32() & 3u) + 1;
    // What each room's monkey does for k: looking sideways (with a voice) or up and down (silent).
    static const char* const kLooks[5][4] = {
        {},
        {nullptr, "Left", "Right", "Left"},
        {nullptr, "Right", "Left", "Right"},
        {nullptr, "Up", "Down", "Up"},
        {nullptr, "Down", "Up", "Down"},
    };
    for (int room = 1; room <= 3; ++room) {
        if (characters[room]) characters[room]->addAnimation(1, kLooks[k][room], false);
        if (characterShadows[room]) characterShadows[room]->addAnimation(1, kLooks[k][room], false);
    }
    if (k <= 2) Audio::playEffect("Monkey_Looking_right_side_EB.mp3");
    scheduleOnce([this](float) { char_Idle_Anim(); }, 2.0f, "char_Idle_Anim");
}

void LevelScreen::char_Idle_Anim() {
    charactersReady = true;
    for (int room = 1; room <= 3; ++room) {
        resetAndPlay(characters[room], "Left");
        resetAndPlay(characterShadows[room], "Left");
    }
}
