// What the tasks of every room do the same way: the spoken prompt with its
// entry sound, the hand's demonstration, picking an item up, the hand's return
// after a failed release, the short input pause, the hint pops that remind the
// child of what is left, and the first and last task's missing Prev and Next.
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/media/render_texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/sound_action.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/room_frame.h"

using namespace wf;

namespace {
constexpr float kHintPopInterval = 3.0f;
constexpr float kLastHintDelay = 1.0f;
constexpr float kPromptDelay = 1.0f;
constexpr float kEntrySoundLength = 1.77f;
constexpr float kDemonstrationMove = 1.0f;
} // namespace

void RoomFrame::playTaskPrompt(const char* voice, float seconds, float entryDelay) {
    if (voice) runAction(Sequence::create(DelayTime::create(kPromptDelay), SoundAction::create(voice, seconds)));
    runAction(
        Sequence::create(DelayTime::create(entryDelay), SoundAction::create("ENTRY SOUND.mp3", kEntrySoundLength)));
}

void RoomFrame::demonstrate(Vec2 from, Vec2 to, float showDelay) {
    hand->runAction(Sequence::create(DelayTime::create(showDelay), Show::create()));
    // The jump back to the start takes 0.001 s rather than none, so every round ends on `to` for a frame.
    hand->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(0.001f, from), MoveTo::create(kDemonstrationMove, to))));
}

RenderTexture* RoomFrame::addCanvas(int width, int height, Vec2 centre, int z) {
    RenderTexture* canvas = RenderTexture::create(width, height);
    if (!canvas) return nullptr;
    canvas->setDrawingSpace(this);
    canvas->setOrigin(centre - Vec2(0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height)));
    canvas->setPosition(centre);
    addChild(canvas, z);
    return canvas;
}

void RoomFrame::pickUp(Node* item, int index) {
    hand->setVisible(false);
    selectedItem = index;
    item->setLocalZOrder(kHeldZ);
    Audio::playEffect("Tap Button.mp3");
}

void RoomFrame::handRule(int threshold) {
    if (doneCount < threshold) {
        hand->setVisible(true);
        return;
    }
    // Once the child has managed a move, the demonstration never comes back.
    hand->stopAllActions();
    hand->setPosition(kOffScreen);
}

void RoomFrame::pauseInput(float seconds) {
    setTouchOff();
    scheduleOnce([this](float) { setTouchOn(); }, seconds, "setTouchOn");
}

void RoomFrame::hidePrevButton() {
    panel->prevMenu->setVisible(false);
    // Shrunk to nothing it takes no touch, also once showSettingPanal makes it visible again.
    panel->prevMenu->setScale(0.0f);
}

void RoomFrame::hideNextButton() {
    panel->nextMenu->setVisible(false);
    // Shrunk to nothing it takes no touch, also once showSettingPanal makes it visible again.
    panel->nextMenu->setScale(0.0f);
}

void RoomFrame::pop(Node* item) {
    const float sx = item->getScaleX(), sy = item->getScaleY();
    item->runAction(
        Sequence::create(ScaleTo::create(0.1f, sx + 0.1f * placementScaleX(), sy + 0.1f * placementScaleY()),
                         ScaleTo::create(0.1f, sx, sy)));
}

void RoomFrame::hintPop(const HintItems& items) {
    if (doneCount >= items.count) {
        if (items.complete) items.complete();
        return;
    }
    // While enough are left, draw until one still to do comes up; after that, a
    // draw that misses lets this tick pass without a pop. The draws are bounded:
    // an item in flight fails a task's home test for a moment, and a tick must
    // never hang the game on it (missing a waiting item this often is far less
    // likely than e^-64).
    const int redrawBelow = items.redrawBelow < 0 ? items.count - 1 : items.redrawBelow;
    for (int tries = 0; tries < 64 * items.count; ++tries) {
        const int k = items.draw();
        if (items.stillToDo(k)) {
            pop(items.item(k));
            return;
        }
        if (doneCount >= redrawBelow) return;
    }
}

void RoomFrame::scheduleHintPops(const std::string& name, std::function<void()> tick) {
    schedule([tick](float) { tick(); }, kHintPopInterval, name, kHintPopInterval);
}

void RoomFrame::finishHintPops(const std::string& name, std::function<void()> tick) {
    unschedule(name);
    scheduleOnce([tick](float) { tick(); }, kLastHintDelay, name);
}
