// What the tasks of every room do the same way: the spoken prompt with its
// entry sound, the hand's demonstration, picking an item up, the hand's return
// after a failed release, the short input pause, the hint pops that remind the
// child of what is left, and the first and last task's missing Prev and Next.
#include <algorithm>
#include <iterator>

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/canvas/render_texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/sound_action.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/room_frame.h"
#include "game/screens/picture_hit.h"

using namespace wf;

namespace {
constexpr float kHintPopInterval = 3.0f;
constexpr float kLastHintDelay = 1.0f;
constexpr float kPromptDelay = 1.0f;
constexpr float kEntrySoundLength = 1.77f;
constexpr float kDemonstrationMove = 1.0f;
constexpr float kPopTime = 0.2f; // 0.1 s out, 0.1 s back
constexpr int kHintPopTag = 0x4b1e;
constexpr int kOpeningPromptTag = 0x0e9e;

// The hint pop: the scale swells by `swell` about `rest` and comes back, evenly
// out and back. It remembers `rest`, so a pop cut short can put the item back.
class HintPop : public ActionInterval {
public:
    static HintPop* create(Vec2 rest, Vec2 swell) { return createAutoreleased<HintPop>(rest, swell); }
    bool init(Vec2 rest, Vec2 swell) {
        initWithDuration(kPopTime);
        rest_ = rest;
        swell_ = swell;
        setTag(kHintPopTag);
        return true;
    }
    void update(float t) override {
        const float out = t <= 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
        if (target_) target_->setScale(rest_.x + swell_.x * out, rest_.y + swell_.y * out);
    }
    HintPop* clone() const override { return create(rest_, swell_); }
    Vec2 rest() const { return rest_; }

private:
    Vec2 rest_, swell_;
};

// The node's place in drawing order: its index among its parent's children (kept
// in drawing order), from the root down. A later path is drawn over an earlier one.
std::vector<long> drawingPath(const Node* node) {
    std::vector<long> path;
    for (; node->getParent(); node = node->getParent()) {
        const auto& siblings = node->getParent()->getChildren();
        path.push_back(std::distance(siblings.begin(), std::find(siblings.begin(), siblings.end(), node)));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

void RoomFrame::playTaskPrompt(const char* voice, float entryDelay) {
    if (voice) runOpeningPrompts(Sequence::create(DelayTime::create(kPromptDelay), SoundAction::create(voice)));
    runAction(
        Sequence::create(DelayTime::create(entryDelay), SoundAction::create("ENTRY SOUND.mp3", kEntrySoundLength)));
}

void RoomFrame::runOpeningPrompts(Action* prompts) {
    if (!prompts) return;
    prompts->setTag(kOpeningPromptTag);
    runAction(prompts);
}

void RoomFrame::cancelOpeningPrompts() {
    // A stopped SoundAction stops its voice; the voices after it never start.
    while (getActionByTag(kOpeningPromptTag)) stopActionByTag(kOpeningPromptTag);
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

int RoomFrame::itemUnderTouch(int count, const std::function<Sprite*(int)>& item,
                              const std::function<bool(int)>& takes) {
    const Vec2 world = convertToWorldSpace(touchPoint);
    int top = 0, topShowing = 0;
    std::vector<long> topPath, topShowingPath;
    for (int k = 1; k <= count; ++k) {
        Sprite* candidate = item(k);
        if (!candidate || !candidate->getBoundingBox().containsPoint(touchPoint) || !takes(k)) continue;
        const std::vector<long> path = drawingPath(candidate);
        if (top == 0 || path > topPath) top = k, topPath = path;
        if (pictureShowsAt(candidate, world) && (topShowing == 0 || path > topShowingPath))
            topShowing = k, topShowingPath = path;
    }
    const int taken = topShowing != 0 ? topShowing : top;
    if (taken != 0) endPop(item(taken));
    return taken;
}

bool RoomFrame::liesStill(const Node* item) {
    const int running = item->getNumberOfRunningActions();
    return running == 0 || (running == 1 && item->getActionByTag(kHintPopTag));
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
    item->runAction(HintPop::create(Vec2(item->getScaleX(), item->getScaleY()),
                                    Vec2(0.1f * placementScaleX(), 0.1f * placementScaleY())));
}

void RoomFrame::endPop(Node* item) {
    auto* running = dynamic_cast<HintPop*>(item->getActionByTag(kHintPopTag));
    if (!running) return;
    const Vec2 rest = running->rest();
    item->stopAction(running);
    item->setScale(rest.x, rest.y);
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
