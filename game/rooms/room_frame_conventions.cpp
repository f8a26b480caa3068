// What the task branches of every room do the same way: picking an item up,
// the hand's return after a failed release, the short input pause, the hint
// pops that remind the child of what is left, and the first and last task's
// missing Prev and Next.
#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/room_frame.h"

using namespace wf;

namespace {
constexpr float kHintPopInterval = 3.0f;
constexpr float kLastHintDelay = 1.0f;
} // namespace

void RoomFrame::pickUp(Node* item, int index) {
    if (hand) hand->setVisible(false);
    selectedItem = index;
    if (item) item->setLocalZOrder(kHeldZ);
    Audio::playEffect("Tap Button.mp3");
}

void RoomFrame::handRule(int threshold) {
    if (!hand) return;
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
    if (!panel || !panel->prevMenu) return;
    panel->prevMenu->setVisible(false);
    // Shrunk to nothing it takes no touch, also once showSettingPanal makes it visible again.
    panel->prevMenu->setScale(0.0f);
}

void RoomFrame::hideNextButton() {
    if (!panel || !panel->nextMenu) return;
    panel->nextMenu->setVisible(false);
    // Shrunk to nothing it takes no touch, also once showSettingPanal makes it visible again.
    panel->nextMenu->setScale(0.0f);
}

void RoomFrame::pop(Node* item) {
    if (!item) return;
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
    // With two or more left, draw until one still to do comes up; with one left,
    // a draw that misses it lets this tick pass without a pop. The draws are
    // bounded: an item in flight fails a task's home test for a moment, and a
    // tick must never hang the game on it (missing a waiting item this often is
    // far less likely than e^-64).
    for (int tries = 0; tries < 64 * items.count; ++tries) {
        const int k = items.draw();
        if (items.stillToDo(k)) {
            pop(items.item(k));
            return;
        }
        if (doneCount > items.count - 2) return;
    }
}

void RoomFrame::scheduleHintPops(const std::string& name, std::function<void()> tick) {
    schedule([tick](float) { tick(); }, kHintPopInterval, name, kHintPopInterval);
}

void RoomFrame::finishHintPops(const std::string& name, std::function<void()> tick) {
    unschedule(name);
    scheduleOnce([tick](float) { tick(); }, kLastHintDelay, name);
}
