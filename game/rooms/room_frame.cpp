// The room frame: the creation sequence every room runs, its background and
// hand, the touch and back-key gates, the back key, and the touch bookkeeping
// that hands each touch to the current task.
#include "game/rooms/room_frame.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton.h"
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

    // Every task leans on the overlay and the panel: without them there is no room.
    particleLayer = ParticleSetup::create();
    panel = SettingPanal::create();
    if (!particleLayer || !panel) {
        wf::log("Room %d cannot be built without its particle overlay and panel", roomNumber());
        return false;
    }
    addChild(particleLayer, kOverlayZ);
    addChild(panel, kPanelZ);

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

int RoomFrame::currentTask() { return (Sub_Level >= 1 && Sub_Level < kTasksPerRoom) ? Sub_Level : kTasksPerRoom; }

void RoomFrame::createBackground() {
    const std::string file = backgroundFile(currentTask(), isIphone5);
    if (file.empty()) return; // this task lays out its own background
    // The tall-phone picture is drawn for that screen; the normal one is stretched.
    background = isIphone5
        ? addSprite(this, file, designPoint(512, 384), kTaskZ)
        : addSprite(this, file, designPoint(512, 384), kTaskZ, backgroundScaleX(), backgroundScaleY());
}

void RoomFrame::createHand() {
    hand = Sprite::create("Common_Hand_Indication.png");
    hand->setScale(placementScaleX(), placementScaleY());
    hand->setPosition(kOffScreen);
    hand->setVisible(false);
    addChild(hand, kOverlayZ);
}

void RoomFrame::buildTask() {
    const int task = currentTask();
    // The way through the room: no Prev on its first task, no Next on its last.
    if (task == 1) hidePrevButton();
    if (task == 4) hideNextButton();
    completionFlags()[task] = false;
    switch (task) {
    case 1: create_SubLevel_Phase1(); break;
    case 2: create_SubLevel_Phase2(); break;
    case 3: create_SubLevel_Phase3(); break;
    default: create_SubLevel_Phase4(); break;
    }
}

void RoomFrame::createMonkey() {
    monkey = SkeletonAnimation::create("Level_Monkey.json", "Level_Monkey.atlas", 1.0f);
    monkey->setScale(0.8f * placementScaleX(), 0.8f * placementScaleY());
    monkey->setTimeScale(1.0f);
    monkey->setToSetupPose();
    monkey->setAnimation(1, "Idle", false);
    monkey->setPosition(designPoint(512, 20));
    addChild(monkey, kPanelZ);
    monkey->setVisible(false);

    monkeyShadow = SkeletonAnimation::create("Level_Monkey_Shadow.json", "Level_Monkey_Shadow.atlas", 1.0f);
    monkeyShadow->setTimeScale(1.0f);
    monkeyShadow->setToSetupPose();
    monkeyShadow->setAnimation(1, "Idle", false);
    monkeyShadow->setPosition(Vec2(0, -5));
    monkey->addChild(monkeyShadow, -1);
}

void RoomFrame::setTouchOn() { setTouchEnabled(true); }
void RoomFrame::setTouchOff() { setTouchEnabled(false); }
void RoomFrame::startKeyBack() { setBackKeyEnabled(true); }

void RoomFrame::taskNotBuilt(int task) { wf::log("Room %d task %d is not built yet", roomNumber(), task); }

const Touch* RoomFrame::takeTouch(const Touches& touches) {
    const Touch* touch = nullptr;
    if (selectedItem == 0) {
        if (!touches.empty()) touch = &touches.front();
    } else {
        for (const Touch& t : touches)
            if (t.id == owningFinger_) touch = &t;
    }
    if (!touch) return nullptr;
    touchPoint = convertToNodeSpace(touch->getLocation());
    handledFinger_ = touch->id;
    return touch;
}

void RoomFrame::onTouchesBegan(const Touches& touches) {
    // While an item is held no other finger starts anything, and touchStartPoint
    // stays where the owner went down.
    if (selectedItem != 0 || !takeTouch(touches)) return;
    taskTouchBegan();
    touchStartPoint = touchPoint;
    claimHeldItem();
}

void RoomFrame::onTouchesMoved(const Touches& touches) {
    const bool held = selectedItem != 0;
    if (!takeTouch(touches)) return;
    taskTouchMoved();
    if (!held) claimHeldItem();
}

void RoomFrame::onTouchesEnded(const Touches& touches) {
    const bool held = selectedItem != 0;
    if (!takeTouch(touches)) return;
    taskTouchEnded();
    // The owner lifted, or its touch was cancelled: the item is nobody's now,
    // even if the branch forgot to let it go (no finger could ever move it again).
    if (held) selectedItem = 0;
}

void RoomFrame::claimHeldItem() {
    // Whichever way the branch took an item (pickUp or selectedItem set by hand),
    // the finger it handled owns it.
    if (selectedItem != 0) owningFinger_ = handledFinger_;
}

void RoomFrame::onBackKey() {
    Audio::stopAllEffects();
    setTouchEnabled(false);
    setBackKeyEnabled(false);
    unscheduleAllCallbacks();
    stopAllActions();
    panel->fun_settingTouchOff();
    demoClass::QEVPromotion_HideMoreButton();
    Audio::stopAllEffects();
    replaceSceneWithRoundFade(kBackFade, createRoomMapScene());
}
