// The room frame: the creation sequence every room runs, its background and
// hand, the touch and back-key gates, the back key, and the touch bookkeeping
// that hands each touch to the current task.
#include "game/rooms/room_frame.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/media/skeleton.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/bridge/demo_class.h"
#include "game/bridge/google_analytics.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"
#include "game/screens/scene_changes.h"

using namespace wf;

namespace {
constexpr float kRandomLookInterval = 6.0f;
constexpr float kBackFade = 1.0f;
} // namespace

bool RoomFrame::init() {
    if (!ScreenLayer::init()) return false;

    WhichLevel = roomNumber();

    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, kOverlayZ);
    panel = SettingPanal::create();
    if (panel) addChild(panel, kPanelZ);

    GoogleAnalytics::sendScreen(analyticsName());

    startViewSqueeze();
    scheduleOnce([this](float) { startKeyBack(); }, kBackKeyDelay, "startKeyBack");
    setTouchEnabled(true);

    createBackground();
    createHand();
    buildTask();

    setTouchOff();
    scheduleOnce([this](float) { setTouchOn(); }, kTouchOnDelay, "setTouchOn");

    createMonkey();
    schedule([this](float) { char_Random_Anim(); }, kRandomLookInterval, "char_Random_Anim", kRandomLookInterval);

    if (isIphone5) setPositionX(getPositionX() + static_cast<float>(I5_Width));
    return true;
}

void RoomFrame::createBackground() {
    const int task = (Sub_Level >= 1 && Sub_Level <= 3) ? Sub_Level : 4;
    const std::string file = backgroundFile(task, isIphone5);
    if (file.empty()) return; // this task lays out its own background
    background = Sprite::create(file);
    if (!background) return;
    // The tall-phone picture is drawn for that screen; the normal one is stretched.
    if (!isIphone5) background->setScale(backgroundScaleX(), backgroundScaleY());
    background->setPosition(designPoint(512, 384));
    addChild(background, kTaskZ);
}

void RoomFrame::createHand() {
    hand = Sprite::create("Common_Hand_Indication.png");
    if (!hand) return;
    hand->setScale(placementScaleX(), placementScaleY());
    hand->setPosition(kOffScreen);
    hand->setVisible(false);
    addChild(hand, kOverlayZ);
}

void RoomFrame::buildTask() {
    switch (Sub_Level) {
    case 1: create_SubLevel_Phase1(); break;
    case 2: create_SubLevel_Phase2(); break;
    case 3: create_SubLevel_Phase3(); break;
    default: create_SubLevel_Phase4(); break;
    }
}

void RoomFrame::createMonkey() {
    monkey = SkeletonAnimation::create("Level_Monkey.json", "Level_Monkey.atlas", 1.0f);
    if (!monkey) return;
    monkey->setScale(0.8f * placementScaleX(), 0.8f * placementScaleY());
    monkey->setTimeScale(1.0f);
    monkey->setToSetupPose();
    monkey->setAnimation(1, "Idle", false);
    monkey->setPosition(designPoint(512, 20));
    addChild(monkey, kPanelZ);
    monkey->setVisible(false);

    monkeyShadow = SkeletonAnimation::create("Level_Monkey_Shadow.json", "Level_Monkey_Shadow.atlas", 1.0f);
    if (!monkeyShadow) return;
    monkeyShadow->setTimeScale(1.0f);
    monkeyShadow->setToSetupPose();
    monkeyShadow->setAnimation(1, "Idle", false);
    monkeyShadow->setPosition(Vec2(0, -5));
    monkey->addChild(monkeyShadow, -1);
}

void RoomFrame::setTouchOn() { setTouchEnabled(true); }
void RoomFrame::setTouchOff() { setTouchEnabled(false); }
void RoomFrame::startKeyBack() { setBackKeyEnabled(true); }

void RoomFrame::taskNotBuilt(int task) {
    // The way through the room stays as it will be: no Prev on the first task, no Next on the last.
    if (task == 1) hidePrevButton();
    if (task == 4) hideNextButton();
    completionFlags()[task] = false;
    wf::log("Room %d task %d is not built yet", roomNumber(), task);
}

bool RoomFrame::takeTouch(const Touches& touches) {
    if (touches.empty()) return false;
    touchPoint = convertToNodeSpace(touches.front().getLocation());
    return true;
}

void RoomFrame::onTouchesBegan(const Touches& touches) {
    if (!takeTouch(touches)) return;
    taskTouchBegan();
    touchStartPoint = touchPoint;
}

void RoomFrame::onTouchesMoved(const Touches& touches) {
    if (!takeTouch(touches)) return;
    taskTouchMoved();
}

void RoomFrame::onTouchesEnded(const Touches& touches) {
    if (!takeTouch(touches)) return;
    taskTouchEnded();
}

void RoomFrame::onBackKey() {
    Audio::stopAllEffects();
    setTouchEnabled(false);
    setBackKeyEnabled(false);
    unscheduleAllCallbacks();
    stopAllActions();
    if (panel) panel->fun_settingTouchOff();
    demoClass::QEVPromotion_HideMoreButton();
    Audio::stopAllEffects();
    replaceSceneWithRoundFade(kBackFade, createRoomMapScene());
}
