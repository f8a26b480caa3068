// The living room's last task: ten toys go into their two boxes. The box is
// told by its picture, not by its side: a random draw stands box 1 on the
// right or on the left, and toys 1 to 6 go into box 1 wherever it is.
#include "game/rooms/phase2_toy_boxes.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/effects/zorder_change.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

const Vec2 kToyHomes[ToyBoxesTask::kToys + 1] = {
    {0, 0},    {612, 67},  {624, 282}, {499, 293}, {174, 89},  {352, 289},
    {64, 226}, {244, 243}, {777, 279}, {152, 257}, {211, 348},
};
// A box is 236 wide: on the right it stands far enough in for a tall phone,
// whose window shows the room only up to x 980 (the room shifted right by 44).
constexpr Vec2 kRightSide{862, 112};
constexpr Vec2 kLeftSide{403, 108};

// Z-orders inside a box: the back, a toy landed in it, the front.
constexpr int kBoxBackZ = 0;
constexpr int kToyInBoxZ = 1;
constexpr int kBoxFrontZ = 2;

constexpr uint8_t kWaiting = 255;
constexpr uint8_t kPutAway = 250;
constexpr float kLift = 80.0f;

// The pop-in of a toy or a box: a little past its size and back.
void popIn(Node* node, float delay) {
    const float sx = placementScaleX(), sy = placementScaleY();
    node->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.2f, 1.1f * sx, 1.1f * sy),
                                     ScaleTo::create(0.2f, sx, sy)));
}

} // namespace

void ToyBoxesTask::create_SubLevel_Phase4() {
    const float sx = placementScaleX(), sy = placementScaleY();
    playTaskPrompt("TIME TO PUT THE TOYS IN THE BOX.mp3", 1.5f);

    sofa = addSprite(this, "Phase2_MainView_Sofa.png", designPoint(39, 172), kTaskZ, sx, sy);
    table = addSprite(this, "Phase2_MainView_Table.png", designPoint(575, 196), kTaskZ, sx, sy);

    for (int b = 1; b <= kBoxes; ++b) {
        boxBack[b] = addSprite(this, formatString("Phase2_MainView_Toy_Box%d_Back.png", b), Vec2(), kBoxBackZ, 0, 0);
        boxFront[b] = addSprite(this, formatString("Phase2_MainView_Toy_Box%d_Front.png", b), Vec2(), kBoxFrontZ, 0, 0);
        popIn(boxBack[b], 1.5f);
        popIn(boxFront[b], 1.5f);
    }
    // Which box stands on which side: even, box 1 on the right.
    const bool boxOneRight = random32() % 2 == 0;
    const Vec2 one = boxOneRight ? kRightSide : kLeftSide, two = boxOneRight ? kLeftSide : kRightSide;
    for (Sprite* s : {boxFront[1], boxBack[1]}) s->setPosition(designPoint(one.x, one.y));
    for (Sprite* s : {boxFront[2], boxBack[2]}) s->setPosition(designPoint(two.x, two.y));

    for (int i = 1; i <= kToys; ++i) {
        toyHome[i] = designPoint(kToyHomes[i].x, kToyHomes[i].y);
        toy[i] = addSprite(this, formatString("Phase2_MainView_Toy%d.png", i), toyHome[i], kTaskZ, 0, 0);
        toy[i]->setTag(i);
        const Size size = toy[i]->getContentSize();
        toyShadow[i] = addSprite(toy[i], formatString("Phase2_MainView_Toy%d_Shadow.png", i),
                                 Vec2(size.width / 2 - 5, size.height / 2 - 5), -1);
        popIn(toy[i], 1.5f);
    }

    demonstrate(Vec2(toy[1]->getPositionX() + 30 * sx, toy[1]->getPositionY() - 50 * sy), boxFront[1]->getPosition());
    scheduleHintPops("toys_Random_Effect", [this] { toys_Random_Effect(); });
}

void ToyBoxesTask::toys_Random_Effect() {
    HintItems items;
    items.count = kToys;
    items.draw = [] { return static_cast<int>(random32() % kToys) + 1; };
    items.item = [this](int k) { return toy[k]; };
    items.stillToDo = [this](int k) { return toy[k]->getPositionX() == toyHome[k].x; };
    items.complete = [this] { runCompletion(4); };
    hintPop(items);
}

void ToyBoxesTask::taskTouchBegan() {
    // Still popping in or on its way home, or already in a box: not to be taken.
    const int i = itemUnderTouch(
        kToys, [this](int k) { return toy[k]; },
        [this](int k) { return liesStill(toy[k]) && toy[k]->getOpacity() == kWaiting; });
    if (i == 0) return;
    pickUp(toy[i], i);
    toyShadow[i]->setVisible(false);
}

void ToyBoxesTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    const int s = selectedItem;
    Sprite* t = toy[s];
    panel->hideSettingPanal();
    t->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());

    // Only the toy's own box takes it; passing over the other one does nothing.
    Sprite* box = boxFront[boxOf(s)];
    if (!box->getBoundingBox().containsPoint(touchPoint)) return;

    const float sx = placementScaleX(), sy = placementScaleY();
    panel->showSettingPanal();
    doneCount += 1;
    particleLayer->ResetParticle(false, box->getPosition(), 0.0f);
    t->setOpacity(kPutAway);
    t->runAction(
        Spawn::create(JumpTo::create(0.5f, Vec2(box->getPositionX(), box->getPositionY() + 20 * sy), 150 * sy, 1),
                      ScaleTo::create(0.8f, 0.8f * sx, 0.8f * sy)));
    // Halfway down it passes behind the box's front: it lands inside.
    t->runAction(Sequence::create(DelayTime::create(0.25f), ZorderChange::create(kToyInBoxZ)));

    if (doneCount < kToys) {
        appreciation_Vocal();
    } else {
        Audio::playEffect("WOW YOU HAVE DONE A SPLENDED JOB.mp3");
        finishHintPops("toys_Random_Effect", [this] { toys_Random_Effect(); });
    }
    selectedItem = 0;
}

void ToyBoxesTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    const int s = selectedItem;
    Sprite* t = toy[s];

    handRule();
    panel->showSettingPanal();
    toyShadow[s]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));

    // Let go over the wrong box: a hint; on the open floor: none.
    for (int b = 1; b <= kBoxes; ++b) {
        if (boxFront[b]->getBoundingBox().containsPoint(touchPoint)) {
            wrong_Appreciation_Vocal();
            break;
        }
    }

    t->runAction(Sequence::create(MoveTo::create(0.2f, toyHome[s]),
                                  JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}
