// The living room's first task: six loose shoes go onto the rack, each beside
// its partner. The finger decides, not the shoe: a pair is completed when the
// touch point itself enters the partner's or the empty place's box.
#include "game/rooms/phase2_shoe_rack.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/image_change.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

// Rack points of pairs 1 to 6: the shoe standing there, then its partner's place.
const Vec2 kRackPoints[ShoeRackTask::kPairs + 1][2] = {
    {{0, 0}, {0, 0}},         {{487, 364}, {543, 347}}, {{328, 622}, {282, 616}}, {{739, 324}, {670, 323}},
    {{256, 326}, {330, 326}}, {{747, 616}, {673, 610}}, {{481, 616}, {553, 601}},
};

// The six floor points, dealt to the loose shoes in one of three orders.
const Vec2 kFloorPoints[ShoeRackTask::kFloorLayouts][ShoeRackTask::kPairs + 1] = {
    {{0, 0}, {896, 127}, {707, 108}, {81, 192}, {288, 83}, {900, 302}, {490, 87}},
    {{0, 0}, {288, 83}, {900, 302}, {490, 87}, {896, 127}, {707, 108}, {81, 192}},
    {{0, 0}, {900, 302}, {490, 87}, {81, 192}, {288, 83}, {896, 127}, {707, 108}},
};

// The held shoe floats this far above the finger, so the child sees it.
constexpr float kLift = 80.0f;
constexpr float kPartnerCall = 0.2f; // each half of the partner's pulse

std::string shoeFile(int pair) { return formatString("ShoesView_Self_Shoes%d.png", pair); }

} // namespace

Vec2 ShoeRackTask::floorPoint(int layout, int shoe) { return kFloorPoints[layout][shoe]; }

void ShoeRackTask::create_SubLevel_Phase1() {
    const float sx = placementScaleX(), sy = placementScaleY();
    playTaskPrompt("YOU HAVE TO ARRANGE THE SHOE IN THE SHOE RACK.mp3");

    const int layout = static_cast<int>(random32() % kFloorLayouts);
    for (int i = 1; i <= kPairs; ++i) {
        for (int p = 0; p < 2; ++p) rackPoint[i][p] = designPoint(kRackPoints[i][p].x, kRackPoints[i][p].y);
        shoeHome[i] = designPoint(kFloorPoints[layout][i].x, kFloorPoints[layout][i].y);

        rackShoe[i] = addSprite(this, shoeFile(i), rackPoint[i][0], kTaskZ, sx, sy);
        rackShoe[i]->setTag(i);
        rackSlot[i] = addSprite(this, shoeFile(i), rackPoint[i][1], kTaskZ, sx, sy);
        rackSlot[i]->setTag(i);
        rackSlot[i]->setVisible(false);

        Sprite* shoe = addSprite(this, shoeFile(i), shoeHome[i], kTaskZ, 0.0f, 0.0f);
        shoe->setTag(i);
        shoe->setRotation(static_cast<float>(random32() % 360 + 1));
        shoe->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                         ScaleTo::create(0.3f, sx, sy)));
        looseShoe[i] = shoe;
    }

    demonstrate(looseShoe[1]->getPosition(), rackPoint[1][0]);
    scheduleHintPops("shoes_Random_Effect", [this] { shoes_Random_Effect(); });
}

void ShoeRackTask::shoes_Random_Effect() {
    HintItems items;
    items.count = kPairs;
    items.draw = [] { return static_cast<int>(random32() % kPairs) + 1; };
    items.item = [this](int k) { return looseShoe[k]; };
    // A shoe on the floor lies at its home; a held or placed one does not.
    items.stillToDo = [this](int k) { return looseShoe[k]->getPositionX() == shoeHome[k].x; };
    items.complete = [this] { runCompletion(1); };
    hintPop(items);
}

void ShoeRackTask::taskTouchBegan() {
    // A shoe still popping in or on its way home has an action running.
    const int i = itemUnderTouch(
        kPairs, [this](int k) { return looseShoe[k]; }, [this](int k) { return liesStill(looseShoe[k]); });
    if (i == 0) return;
    Sprite* shoe = looseShoe[i];
    pickUp(shoe, i);
    shoe->setTexture(formatString("ShoesView_Self_Shoes%d_Shadow.png", i));

    // Its partner on the rack calls for it.
    const float sx = placementScaleX(), sy = placementScaleY();
    Sprite* partner = rackShoe[i];
    partner->stopAllActions();
    partner->setScale(sx, sy);
    partner->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kPartnerCall, sx + 0.1f * sx, sy + 0.1f * sy), ScaleTo::create(kPartnerCall, sx, sy))));
}

void ShoeRackTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    const int s = selectedItem;
    Sprite* shoe = looseShoe[s];
    panel->hideSettingPanal();
    shoe->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());

    // Only the shoe's own pair takes it; a finger over another pair does nothing yet.
    bool reached = false;
    for (int j = 1; j <= kPairs && !reached; ++j)
        for (Sprite* target : {rackShoe[j], rackSlot[j]})
            if (!reached && target->getTag() == shoe->getTag() && target->getBoundingBox().containsPoint(touchPoint))
                reached = true;
    if (!reached) return;

    rackShoe[s]->stopAllActions();
    rackShoe[s]->setScale(placementScaleX(), placementScaleY());
    rackSlot[s]->setVisible(true);
    panel->showSettingPanal();
    doneCount += 1;
    // Parked off screen, where no touch finds it and the hint pops pass it by.
    shoe->setPosition(kOffScreen);
    particleLayer->ResetParticle(false, rackSlot[s]->getPosition(), 0.0f);

    if (doneCount < kPairs) {
        appreciation_Vocal();
    } else {
        Audio::playEffect("WOW YOU HAVE DONE A FABULOUS JOB.mp3");
        finishHintPops("shoes_Random_Effect", [this] { shoes_Random_Effect(); });
    }
    selectedItem = 0;
}

void ShoeRackTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    const int s = selectedItem;
    Sprite* shoe = looseShoe[s];

    handRule();
    rackShoe[s]->stopAllActions();
    rackShoe[s]->setScale(placementScaleX(), placementScaleY());
    panel->showSettingPanal();

    // Let go over the rack: one hint for every pair the shoe lies on (each cuts
    // the one before off, so one voice is heard); on the open floor, none.
    const Rect held = shoe->getBoundingBox();
    for (int j = 1; j <= kPairs; ++j)
        if (held.intersectsRect(rackShoe[j]->getBoundingBox()) || held.intersectsRect(rackSlot[j]->getBoundingBox()))
            wrong_Appreciation_Vocal();

    shoe->runAction(Sequence::create(DelayTime::create(0.2f), ImageChange::create(shoeFile(s), 0.0f)));
    // It keeps its raised z-order and its own rotation on the way home.
    shoe->runAction(Sequence::create(MoveTo::create(0.2f, shoeHome[s]),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}
