// The bedroom's clothes task. A piece is put away the moment its picture
// overlaps a free target of its kind while it is dragged: a free nappy place of
// the right basket, a free sock place of the left one, or an empty hanger.
// Matching goes by tag: a piece's tag names its kind and, for a dress, the
// picture of that dress hanging on a hanger.
#include "game/rooms/phase3_clothes.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/effects/image_change.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

// Places 3 and 4 stand under the baskets: a dress there keeps its top below the basket's bottom.
const Vec2 kShelfPoints[ClothesTask::kShelfPlaces + 1] = {{0, 0}, {160, 121}, {400, 141}, {640, 114}, {880, 114}};
// Basket places 1 to 6 (3 and 6, the top places, are filled from the start), then
// the hanging points of hanger 1 and 2 for the dresses 7 to 12: a hung dress, drawn
// at nine tenths, has its hanger's hook where the empty hanger's hook was, on the rail.
const Vec2 kTargetPoints[ClothesTask::kTargets + 1] = {
    {0, 0},     {910, 420}, {910, 280}, {910, 560}, {700, 420}, {700, 280}, {700, 560},
    {190, 539}, {449, 539}, {190, 539}, {449, 539}, {190, 539}, {449, 539},
};
const Vec2 kHangerPoints[3] = {{0, 0}, {190, 631}, {449, 631}};
const Vec2 kBasketPoints[3] = {{0, 0}, {700, 443}, {910, 443}};
const Vec2 kHintPoints[5] = {{0, 0}, {910, 420}, {910, 280}, {700, 420}, {700, 280}};

constexpr float kLift = 80.0f;         // the held piece hangs above the finger
constexpr float kWaitingStep = 440.0f; // pieces 5 on wait off screen, one step apart
constexpr float kSlide = 0.3f;

bool isNappy(int tag) { return tag <= 3; }
bool isSock(int tag) { return tag >= 4 && tag <= 6; }

// Picture of piece i on the shelf: nappies 1, 2, socks 3, 4, dresses from 5.
std::string piecePicture(int i) {
    if (i <= 2) return formatString("Pamper%d.png", i);
    if (i <= 4) return formatString("Shocks%d.png", i - 2);
    return formatString("Dress_In_Panel%d.png", i - 4);
}

std::string targetPicture(int j) {
    if (j <= 3) return formatString("Pamper%d.png", j);
    if (j <= 6) return formatString("Shocks%d.png", j - 3);
    return formatString("Dress_On_Hanger%d.png", j - 6);
}

} // namespace

void ClothesTask::create_SubLevel_Phase3() {
    const float sx = placementScaleX(), sy = placementScaleY();

    playTaskPrompt("ARRANGE AND HANG THE CLOTHES PROPERLY.mp3");

    // The tall-phone shelf is drawn for that screen; the normal one is stretched.
    shelf = isIphone5 ? addSprite(this, "Phase1_BookView_Bottom_Self_I5.png", designPoint(512, 70), kTaskZ)
                      : addSprite(this, "Phase1_BookView_Bottom_Self_Ipad.png", designPoint(512, 70), kTaskZ, sx, sy);
    for (int h = 1; h <= 2; ++h) {
        hangerStick[h] = addSprite(this, "Phs3_DressView_Dress_Hanging_Stick.png",
                                   designPoint(kHangerPoints[h].x, kHangerPoints[h].y), kTaskZ, sx, sy);
        basketSprite[h] = addSprite(this, "Phs3_DressView_basket.png",
                                    designPoint(kBasketPoints[h].x, kBasketPoints[h].y), kTaskZ, sx, sy);
    }
    for (int k = 1; k <= kShelfPlaces; ++k) shelfPos[k] = designPoint(kShelfPoints[k].x, kShelfPoints[k].y);

    // Four or six dresses, as the draw falls.
    itemsOnShelf = random32() % 2 == 0 ? 8 : 10;
    for (int i = 1; i <= itemsOnShelf; ++i) {
        const Vec2 at = i <= 4 ? shelfPos[i] : panelItem[i - 1]->getPosition() + Vec2(kWaitingStep * sx, 0);
        Sprite* piece = addSprite(this, piecePicture(i), at, kTaskZ, 0.0f, 0.0f);
        piece->setTag(i <= 2 ? i : i + (i <= 4 ? 1 : 2));
        piece->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                          ScaleTo::create(0.3f, sx, sy)));
        panelItem[i] = piece;
    }

    for (int j = 1; j <= itemsOnShelf + 2; ++j) {
        slotPos[j] = designPoint(kTargetPoints[j].x, kTargetPoints[j].y);
        slotItem[j] = addSprite(this, targetPicture(j), slotPos[j], kTaskZ, 0.9f * sx, 0.9f * sy);
        slotItem[j]->setVisible(false);
    }
    // Each basket's top place holds a piece from the start and never takes one.
    slotItem[3]->setVisible(true);
    slotItem[6]->setVisible(true);

    for (int k = 1; k <= 4; ++k) {
        slotHint[k] = addSprite(this, "Phs3_DressView_basket_Hint.png", designPoint(kHintPoints[k].x, kHintPoints[k].y),
                                kTaskZ, sx, sy);
        slotHint[k]->setVisible(false);
        pulseForever(slotHint[k], 0.05f * sx, 0.05f * sy, 0.2f);
    }

    // From the first shelf place to nappy place 1: the first piece is always a nappy.
    demonstrate(designPoint(160, 121), designPoint(910, 420));
    scheduleHintPops("dress_Random_Effect", [this] { dress_Random_Effect(); });
}

void ClothesTask::taskTouchBegan() {
    const float sx = placementScaleX(), sy = placementScaleY();
    // A piece still sliding or growing in waits until it lies still.
    const int i = itemUnderTouch(
        itemsOnShelf, [this](int k) { return panelItem[k]; }, [this](int k) { return liesStill(panelItem[k]); });
    if (i == 0) return;
    Sprite* piece = panelItem[i];
    pickUp(piece, i);
    placedNow = false;
    dragStartPoint = piece->getPosition();
    if (i <= 2) {
        if (!slotItem[1]->isVisible()) slotHint[1]->setVisible(true);
        if (!slotItem[2]->isVisible()) slotHint[2]->setVisible(true);
    } else if (i <= 4) {
        if (!slotItem[4]->isVisible()) slotHint[3]->setVisible(true);
        if (!slotItem[5]->isVisible()) slotHint[4]->setVisible(true);
        piece->setTexture(formatString("Shocks%d_Shadow.png", i - 2));
    } else {
        for (int h = 1; h <= 2; ++h) {
            if (hangerStick[h]->getNumberOfRunningActions() != 0) continue; // on its way back in
            hangerStick[h]->setScale(sx, sy);
            pulseForever(hangerStick[h], 0.05f * sx, 0.05f * sy, 0.2f);
        }
    }
}

void ClothesTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    Sprite* piece = panelItem[selectedItem];
    const int tag = piece->getTag();
    panel->hideSettingPanal();
    piece->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());

    // A nappy over a hanger or a sock over the nappy basket matches nothing.
    if (isNappy(tag)) tryBasket(piece, 1, "Pamper%d.png", tag, "Panel===1");
    else if (isSock(tag)) tryBasket(piece, 4, "Shocks%d.png", tag - 3, "Panel===2");
    else tryHanger(piece);
}

bool ClothesTask::tryBasket(Sprite* piece, int first, const char* picture, int pictureNumber, const char* logLine) {
    for (int j = first; j <= first + 1; ++j) {
        Sprite* place = slotItem[j];
        if (place->isVisible() || !piece->getBoundingBox().intersectsRect(place->getBoundingBox())) continue;
        // The place shows the very piece that was dropped there.
        place->setTexture(formatString(picture, pictureNumber));
        place->setVisible(true);
        logDebug("%s", logLine);
        putAway(piece, place);
        return true;
    }
    return false;
}

bool ClothesTask::tryHanger(Sprite* piece) {
    const int tag = piece->getTag();
    for (int h = 1; h <= 2; ++h) {
        Sprite* hanger = hangerStick[h];
        if (!hanger->isVisible() || !hanger->getBoundingBox().intersectsRect(piece->getBoundingBox())) continue;
        hanger->setVisible(false);
        hanger->setTag(tag);
        Sprite* dress = slotItem[tag];
        dress->setPosition(slotPos[6 + h]);
        dress->setVisible(true);
        logDebug(h == 1 ? "Panel===3" : "Panel===4");
        putAway(piece, dress);
        return true;
    }
    return false;
}

void ClothesTask::putAway(Sprite* piece, Sprite* target) {
    const float sx = placementScaleX(), sy = placementScaleY();
    const float tx = target->getScaleX(), ty = target->getScaleY();
    target->runAction(
        Sequence::create(ScaleTo::create(0.2f, tx + 0.1f * sx, ty + 0.1f * sy), ScaleTo::create(0.2f, tx, ty)));
    particleLayer->ResetParticle(false, target->getPosition(), 0.0f);
    placedNow = true;

    if (selectedItem > 4) stillHangers(false);
    for (int k = 1; k <= 4; ++k) slotHint[k]->setVisible(false);
    logDebug("Panel DONe===1");
    panel->showSettingPanal();
    piece->setVisible(false);
    // Parked off screen so the shelf's close-up skips it and no touch finds it.
    piece->setPosition(kOffScreen);

    hangerChange();

    doneCount += 1;
    if (doneCount >= itemsOnShelf) {
        // The last piece gets the completion voice instead of a praise.
        Audio::playEffect("ALL THE CLOTHES ARE IN CORRECT PLACE .mp3");
        finishHintPops("dress_Random_Effect", [this] { dress_Random_Effect(); });
    } else {
        appreciation_Vocal();
    }
    bottom_Dress_Entry_Effect();
    placedNow = false;
    selectedItem = 0;
}

void ClothesTask::hangerChange() {
    if (hangerStick[1]->isVisible() || hangerStick[2]->isVisible()) return;
    bool dressesLeft = false;
    for (int j = 7; j <= itemsOnShelf + 2; ++j) dressesLeft = dressesLeft || !slotItem[j]->isVisible();
    if (!dressesLeft) return; // the last two dresses stay on the rail
    // The dressed hangers leave to the left; the empty ones come back a moment later.
    for (int h = 1; h <= 2; ++h) {
        hangerStick[h]->runAction(Sequence::create(DelayTime::create(1.5f), Show::create()));
        slotItem[hangerStick[h]->getTag()]->runAction(
            Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(-1024.0f * placementScaleX(), 0.0f))));
    }
}

void ClothesTask::stillHangers(bool visibleOnly) {
    for (int h = 1; h <= 2; ++h) {
        if (visibleOnly && !hangerStick[h]->isVisible()) continue;
        hangerStick[h]->stopAllActions();
        hangerStick[h]->setScale(placementScaleX(), placementScaleY());
    }
}

void ClothesTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    const int i = selectedItem;
    Sprite* piece = panelItem[i];

    if (i > 4) stillHangers(true);
    for (int k = 1; k <= 4; ++k) slotHint[k]->setVisible(false);
    handRule();
    panel->showSettingPanal();

    // A release over a target earns a hint, shown or free; one over the floor stays silent.
    for (int j = 1; j <= itemsOnShelf + 2; ++j) {
        if (!piece->getBoundingBox().intersectsRect(slotItem[j]->getBoundingBox())) continue;
        wrong_Appreciation_Vocal();
        break;
    }
    if (i == 3 || i == 4)
        piece->runAction(
            Sequence::create(DelayTime::create(0.2f), ImageChange::create(formatString("Shocks%d.png", i - 2), 0.0f)));
    piece->runAction(Sequence::create(MoveTo::create(0.2f, dragStartPoint),
                                      JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}

void ClothesTask::bottom_Dress_Entry_Effect() {
    int k = 1;
    for (int i = 1; i <= itemsOnShelf; ++i) {
        if (!panelItem[i]->isVisible()) continue;
        panelItem[i]->runAction(MoveTo::create(kSlide, shelfPos[k]));
        if (k == kShelfPlaces) break;
        ++k;
    }
}

void ClothesTask::dress_Random_Effect() {
    HintItems items;
    items.count = itemsOnShelf;
    // With eight pieces it keeps drawing until one on the shelf pops; with ten it
    // gives a tick up once nine are done.
    items.redrawBelow = 9;
    items.draw = [this] { return static_cast<int>(random32() % static_cast<uint32_t>(itemsOnShelf)) + 1; };
    items.item = [this](int k) { return panelItem[k]; };
    items.stillToDo = [this](int k) { return panelItem[k]->isVisible(); };
    items.complete = [this] { runCompletion(3); };
    hintPop(items);
}
