// What the panel does when a task is finished (draw the eye to the way on) and
// how Next and Prev step through the four tasks of the room: each opens a fresh
// scene of the same room on task Sub_Level + 1 or - 1.
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/menu.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/panel/setting_panal.h"
#include "game/screens/scene_changes.h"

using namespace wf;

namespace {
constexpr float kTaskFade = 1.5f;
bool isPhone() { return isIphone5 || isIphone; }
} // namespace

void SettingPanal::scaleOutNext() {
    // The same swing on every screen class: the phone resting scale is not used here.
    const float m = placementMeanScale();
    nextItem->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, m * 1.2f), ScaleTo::create(0.5f, m))));
}

void SettingPanal::OpenSettingPanl() {
    if (settingState == 1) {
        settingState = 2;
        foldColumnOut();
        scheduleTouchOn();
    }
    const float m = placementMeanScale();
    const float high = m * (isPhone() ? 1.3f : 1.2f);
    const float low = m * (isPhone() ? 1.1f : 1.0f);
    menuItem->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.8f), ScaleTo::create(0.5f, high), ScaleTo::create(0.5f, low))));
}

void SettingPanal::navigate(MenuItemSprite* item, wf::Menu* menu, int step) {
    if (wf::Layer* r = room()) {
        r->stopAllActions();
        r->unscheduleAllCallbacks();
    }
    pressPulse(item);
    menu->setEnabled(false);
    fun_settingTouchOff();
    Audio::stopAllEffects();
    Audio::playEffect("Other button.mp3");
    if (wf::Layer* r = room()) {
        r->setBackKeyEnabled(false);
        r->setTouchEnabled(false);
    }
    Sub_Level += step;
    prefetchRoomScene(WhichLevel, Sub_Level);
    replaceSceneWithRoundFade(kTaskFade, createRoomScene(WhichLevel));
}

void SettingPanal::Next(MenuItem*) { navigate(nextItem, nextMenu, +1); }

void SettingPanal::Prev(MenuItem*) {
    if (prevItem->getNumberOfRunningActions() > 0) return;
    navigate(prevItem, prevMenu, -1);
}
