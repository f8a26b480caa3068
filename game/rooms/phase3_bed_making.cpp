// The bedroom's bed making. Unlike the other bedroom tasks a drop is judged by
// the finger, not the item: an item is put away the moment the finger enters
// the box of its target (the pillow's outline on the bed, the laundry basket,
// the teddy's faint outline on its shelf). When all eight are done the arrow
// points at the sheet and the sheet pulses until it is tapped.
#include "game/rooms/phase3_bed_making.h"

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/image_change.h"
#include "game/effects/particle_setup.h"
#include "game/effects/sound_action.h"
#include "game/effects/zorder_change.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

const Vec2 kHomes[BedMakingTask::kItems + 1] = {{0, 0},     {782, 493}, {426, 298}, {915, 249}, {67, 285},
                                                {628, 448}, {251, 271}, {855, 175}, {893, 40},  {129, 148}};

constexpr float kLift = 80.0f; // the held item hangs above the finger
constexpr int kDoneOpacity = 250;
// A release after a drag longer than this earns a hint; a short tap does not.
constexpr int kHintDistance = 50;

std::string plainPicture(int i) {
    if (i <= 2) return "Phase3_4_Pillow.png";
    if (i == BedMakingTask::kTeddy) return "Phase3_MainView_Teddy.png";
    return formatString("Phase3_Dirty_Cloth%d.png", i - 2);
}

} // namespace

void BedMakingTask::create_SubLevel_Phase4() {
    const float sx = placementScaleX(), sy = placementScaleY(), m = placementMeanScale();

    runOpeningPrompts(Sequence::create(DelayTime::create(1.0f),
                                       SoundAction::create("YOU NEED TO ARRANGE THE CLEAN THE ROOM.mp3"),
                                       SoundAction::create("PUT ALL THE CLOTHES IN THE BIN .mp3")));
    playTaskPrompt(nullptr);

    bedIndicator = addSprite(this, "Indication2.png", designPoint(760, 433), 15, m, m);
    bedIndicator->setVisible(false);
    pulseForever(bedIndicator, 0.2f * sx, 0.2f * sy, 0.5f);
    bedBack = addSprite(this, "Phase3_4_Bed1.png", designPoint(760, 433), 0, sx, sy);
    bedFront = addSprite(this, "Phase3_4_Bed2.png", designPoint(760, 433), 3, sx, sy);
    bedSheet = addSprite(this, "Phase3_4_BedSheet1.png", designPoint(729, 410), 2, sx, sy);
    clock = addSprite(this, "Phs3_MV_Clock.png", designPoint(396, 525), 0, 1.3f * sx, 1.3f * sy);
    clock->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0.3f, 1.4f * sx, 1.4f * sy),
                                               ScaleTo::create(0.3f, 1.3f * sx, 1.3f * sy))));
    teddyOutline = addSprite(this, "Phase3_MainView_Teddy.png", designPoint(274, 536), 0, sx, sy);
    teddyOutline->setOpacity(100);
    teddyOutline->setVisible(false);
    pulseForever(teddyOutline, 0.1f * sx, 0.1f * sy, 0.2f);
    basketBack = addSprite(this, "Phs3_MV_Basket_back.png", designPoint(700, 133), 0, 1.3f * sx, 1.3f * sy);
    basketFront = addSprite(this, "Phs3_MV_Basket_Front.png", designPoint(700, 133), 4, 1.3f * sx, 1.3f * sy);
    // The heap lies in the basket's mouth, its top over the rim: drawn lower, the front hid it.
    basketClothes = addSprite(this, "Phs3_MV_Basket_Dresses.png", designPoint(700, 178), 0, sx, sy);
    pillowOutline = addSprite(this, "Phs3_DressView_basket_Hint.png", designPoint(614, 492), 0, 0.8f * sx, 0.8f * sy);
    pillowOutline->setVisible(false);
    pulseForever(pillowOutline, 0.1f * sx, 0.1f * sy, 0.2f);

    for (int i = 1; i <= kItems; ++i) {
        bedItemPos[i] = designPoint(kHomes[i].x, kHomes[i].y);
        bedItem[i] = addSprite(this, plainPicture(i), bedItemPos[i], 4, 0.0f, 0.0f);
        bedItem[i]->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                               ScaleTo::create(0.3f, sx, sy)));
    }
    // The pillow already on the bed is done from the start; cloth 5 lies on the bed, under its foot board.
    bedItem[1]->setLocalZOrder(1);
    bedItem[1]->setOpacity(kDoneOpacity);
    bedItem[5]->setLocalZOrder(2);

    // From the first dirty cloth to the basket.
    demonstrate(designPoint(915, 249), designPoint(700, 133));
    scheduleHintPops("bedView_Items_Random_Effect", [this] { bedView_Items_Random_Effect(); });
}

void BedMakingTask::taskTouchBegan() {
    const int i = itemUnderTouch(
        kItems, [this](int k) { return bedItem[k]; },
        [this](int k) { return liesStill(bedItem[k]) && bedItem[k]->getOpacity() == 255; });
    if (i != 0) {
        Sprite* item = bedItem[i];
        savedZOrder = item->getLocalZOrder();
        if (i == kPillow) {
            cancelOpeningPrompts();
            Audio::stopAllEffects();
            pillowOutline->setVisible(true);
            Audio::playEffect("PUT THE PILLOW ON THE BED .mp3");
            item->setTexture("Phase3_4_Pillow_Shadow.png");
        } else if (i == kTeddy) {
            cancelOpeningPrompts();
            Audio::stopAllEffects();
            teddyOutline->setVisible(true);
            Audio::playEffect("PUT THE TEDDY BEAR IN IT'S PLACE .mp3");
            item->setTexture("Phase3_MainView_Teddy_Shadow.png");
        } else {
            bedIndicator->setPosition(basketBack->getPosition() + Vec2(0, 50.0f * placementScaleY()));
            bedIndicator->setVisible(true);
            item->setTexture(formatString("Phase3_Dirty_Cloth%d_Shadow.png", i - 2));
        }
        pickUp(item, i);
    }
    // The sheet reacts only once the eight are done.
    if (bedSheet->getBoundingBox().containsPoint(touchPoint) && doneCount == 8) selectedItem = kSheetHeld;
}

void BedMakingTask::taskTouchMoved() {
    if (selectedItem < 1 || selectedItem > kItems) return;
    Sprite* item = bedItem[selectedItem];
    panel->hideSettingPanal();
    item->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());

    // The finger, not the item, must enter the target.
    if (selectedItem == kPillow) {
        if (pillowOutline->getBoundingBox().containsPoint(touchPoint)) {
            item->setLocalZOrder(1);
            placeOnOutline(item, pillowOutline, "Phase3_4_Pillow.png");
        }
    } else if (selectedItem == kTeddy) {
        // The teddy keeps z-order 10: its shelf stands in front of nothing.
        if (teddyOutline->getBoundingBox().containsPoint(touchPoint))
            placeOnOutline(item, teddyOutline, "Phase3_MainView_Teddy.png");
    } else if (basketBack->getBoundingBox().containsPoint(touchPoint)) {
        throwIntoBasket(item);
    }

    if (doneCount > 7) {
        bedIndicator->setPosition(bedSheet->getPosition() + Vec2(0, 50.0f * placementScaleY()));
        bedIndicator->setVisible(true);
        pulseForever(bedSheet, 0.1f * placementScaleX(), 0.1f * placementScaleY(), 0.3f);
    }
}

void BedMakingTask::placeOnOutline(Sprite* item, Sprite* outline, const std::string& picture) {
    doneCount += 1;
    panel->showSettingPanal();
    outline->setVisible(false);
    item->setPosition(outline->getPosition());
    item->setOpacity(kDoneOpacity);
    // Put down, it shows its plain picture again: the lifted one is for the air.
    item->setTexture(picture);
    particleLayer->ResetParticle(false, item->getPosition(), 0.0f);
    selectedItem = 0;
    appreciation_Vocal();
}

void BedMakingTask::throwIntoBasket(Sprite* cloth) {
    const float sy = placementScaleY();
    bedIndicator->setVisible(false);
    doneCount += 1;
    panel->showSettingPanal();
    const Vec2 into = basketBack->getPosition() + Vec2(0, 10.0f * sy);
    cloth->runAction(Spawn::create(JumpTo::create(0.5f, into, 150.0f * sy, 1), ScaleTo::create(0.8f, 0.0f)));
    // Halfway down it drops behind the basket's front.
    cloth->runAction(Sequence::create(DelayTime::create(0.25f), ZorderChange::create(3)));
    cloth->setOpacity(kDoneOpacity);
    particleLayer->ResetParticle(false, basketBack->getPosition(), 0.0f);
    selectedItem = 0;
    appreciation_Vocal();
}

void BedMakingTask::taskTouchEnded() {
    if (selectedItem == kSheetHeld) {
        if (bedSheet->getBoundingBox().containsPoint(touchPoint) && bedSheet->getOpacity() == 255 && doneCount > 7)
            makeTheBed();
        // A release outside the sheet leaves it pulsing for another try.
        selectedItem = 0;
        return;
    }
    if (selectedItem < 1 || selectedItem > kItems) return;
    const int i = selectedItem;
    Sprite* item = bedItem[i];

    bedIndicator->setVisible(false);
    handRule();
    const float dx = touchPoint.x - touchStartPoint.x, dy = touchPoint.y - touchStartPoint.y;
    if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) > kHintDistance) wrong_Appreciation_Vocal();
    panel->showSettingPanal();
    teddyOutline->setVisible(false);
    pillowOutline->setVisible(false);

    item->runAction(Sequence::create(DelayTime::create(0.2f), ImageChange::create(plainPicture(i), 0.0f)));
    item->runAction(Sequence::create(MoveTo::create(0.2f, bedItemPos[i]),
                                     ZorderChange::create(static_cast<unsigned int>(savedZOrder)),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}

void BedMakingTask::makeTheBed() {
    particleLayer->ResetParticle(false, bedSheet->getPosition(), 0.0f);
    doneCount += 1;
    bedSheet->stopAllActions();
    // The pulse may have been stopped at its widest; the made sheet lies flat at its own size.
    bedSheet->setScale(placementScaleX(), placementScaleY());
    bedSheet->setOpacity(kDoneOpacity);
    bedSheet->setTexture("Phase3_4_BedSheet2.png");
    bedIndicator->setVisible(false);
    bedIndicator->setPosition(kOffScreen);
    if (doneCount > 8) {
        Audio::playEffect("WOW THE ROOM IS CLEAN NOW .mp3");
        finishHintPops("bedView_Items_Random_Effect", [this] { bedView_Items_Random_Effect(); });
    }
}

void BedMakingTask::bedView_Items_Random_Effect() {
    HintItems items;
    items.count = kItems;
    // From seven done on, a draw that hits a finished item lets the tick pass.
    items.redrawBelow = 7;
    // The loose pillow or one of the six clothes: never the pillow on the bed, never the teddy.
    items.draw = [] { return static_cast<int>(random32() % 7) + 2; };
    items.item = [this](int k) { return bedItem[k]; };
    items.stillToDo = [this](int k) { return bedItem[k]->getPositionX() == bedItemPos[k].x; };
    items.complete = [this] { runCompletion(4); };
    hintPop(items);
}

std::vector<Node*> BedMakingTask::snapshotHiddenNodes() {
    if (bedIndicator && bedIndicator->isVisible()) return {bedIndicator};
    return {};
}
