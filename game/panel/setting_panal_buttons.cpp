// The panel's own buttons: the gear that folds the column, the music and voice
// switches, and Menu back to the room map (Share is in setting_panal_share.cpp).
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/panel/setting_panal.h"
#include "game/screens/scene_changes.h"

using namespace wf;

namespace {
constexpr const char* kClick = "Other button.mp3";
constexpr float kMenuFade = 1.5f;
} // namespace

void SettingPanal::Setting(MenuItem*) {
    // A press while the last fold still animates would start a fold against it.
    if (settingItem->getNumberOfRunningActions() > 0) return;
    pressPulse(settingItem);
    stopColumnMenuActions();
    if (settingState == 1) {
        Audio::playEffect(kClick);
        settingState = 2;
        foldColumnOut();
    } else if (settingState == 2) {
        Audio::playEffect(kClick);
        settingState = 1;
        foldColumnIn();
    }
    scheduleTouchOn();
}

void SettingPanal::Sound(MenuItem*) {
    if (soundItem->getNumberOfRunningActions() > 0) return;
    pressPulse(soundItem);
    if (music == 1) {
        music = 0;
        soundItem->setNormalImage(Sprite::create("Setting_Soundof.png"));
        Audio::setBackgroundMusicVolume(0.0f);
    } else {
        music = 1;
        soundItem->setNormalImage(Sprite::create("Setting_Soundon.png"));
        Audio::setBackgroundMusicVolume(1.0f);
    }
    Audio::playEffect(kClick);
}

void SettingPanal::Sound_effect(MenuItem*) {
    if (voiceItem->getNumberOfRunningActions() > 0) return;
    pressPulse(voiceItem);
    if (effects == 1) {
        effects = 0;
        voiceItem->setNormalImage(Sprite::create("Setting_Micof.png"));
        Audio::setEffectsVolume(0.0f);
    } else {
        effects = 1;
        voiceItem->setNormalImage(Sprite::create("Setting_Micon.png"));
        Audio::setEffectsVolume(1.0f);
    }
    // Only the switch that turns the sound on is heard.
    if (effects == 1) Audio::playEffect(kClick);
}

void SettingPanal::Menu(MenuItem*) {
    if (wf::Layer* r = room()) r->setBackKeyEnabled(false);
    fun_settingTouchOff();
    pressPulse(menuItem);
    if (wf::Layer* r = room()) r->stopAllActions();
    Audio::stopAllEffects();
    Audio::playEffect(kClick);
    prefetchRoomMapScene();
    replaceSceneWithRoundFade(kMenuFade, createRoomMapScene());
}
