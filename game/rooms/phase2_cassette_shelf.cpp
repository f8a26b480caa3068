// The living room's second task: seven cassettes go onto the shelf. The first
// empty place under the finger takes the held cassette at once; a cassette let
// go elsewhere jumps back to where it lay.
#include "game/rooms/phase2_cassette_shelf.h"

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

constexpr float kShelfY = 484.0f;
// Places 1 to 10 from right to left, 80 apart but 70 between 4 and 5 and between 9 and 10.
const float kPlaceX[CassetteShelfTask::kPlaces + 1] = {0, 887, 807, 727, 647, 577, 497, 417, 337, 257, 187};
// Where cassettes lie; 1, 4 and 5 stand on the shelf from the start and are never seen loose.
const Vec2 kHomes[CassetteShelfTask::kPlaces + 1] = {
    {0, 0},    kOffScreen, {116, 273}, {929, 262}, kOffScreen, kOffScreen,
    {331, 65}, {644, 61},  {455, 683}, {595, 690}, {239, 688},
};
bool startsFilled(int i) { return i == 1 || i == 4 || i == 5; }

constexpr float kLift = 80.0f;

std::string cassetteFile(int i) { return formatString("Game_View_Casstte%d.png", i); }

} // namespace

void CassetteShelfTask::create_SubLevel_Phase2() {
    const float sx = placementScaleX(), sy = placementScaleY();
    doneCount = kFilledAtStart;
    playTaskPrompt("IT'S TIME TO ARRANGE THE CASSETTESIN THE SHELF.mp3");

    // The glow lies under the shelf and breathes while a cassette is held.
    shelfHint = addSprite(this, "phs2_GameView_CD_Frame_Hint.png", designPoint(525, kShelfY), kTaskZ, sx, sy);
    shelfHint->setVisible(false);
    shelfHint->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2f, sx + 0.01f * sx, sy + 0.01f * sy), ScaleTo::create(0.2f, sx, sy))));
    cdShelf = addSprite(this, "Phase2_GameView_CD_Frame.png", designPoint(525, kShelfY), kTaskZ, sx, sy);

    for (int i = 1; i <= kPlaces; ++i) {
        // Every place shows the standard cassette, whichever one was put there.
        cassetteSlot[i] = addSprite(this, "Game_View_Casstte5.png", designPoint(kPlaceX[i], kShelfY), kTaskZ, sx, sy);
        cassetteSlot[i]->setTag(i);
        cassetteSlot[i]->setVisible(startsFilled(i));

        cassetteHome[i] = startsFilled(i) ? kOffScreen : designPoint(kHomes[i].x, kHomes[i].y);
        Sprite* c = addSprite(this, cassetteFile(i), cassetteHome[i], kTaskZ, 0.0f, 0.0f);
        c->setTag(i);
        c->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                      ScaleTo::create(0.3f, sx, sy)));
        cassette[i] = c;
    }

    demonstrate(cassette[2]->getPosition(), cassetteSlot[2]->getPosition());
    scheduleHintPops("cassette_Random_Effect", [this] { cassette_Random_Effect(); });
}

void CassetteShelfTask::cassette_Random_Effect() {
    HintItems items;
    items.count = kPlaces;
    items.draw = [] { return static_cast<int>(random32() % kPlaces) + 1; };
    items.item = [this](int k) { return cassette[k]; };
    // The three that start on the shelf pass this test where they lie off
    // screen: a draw that hits them pops nothing the child sees.
    items.stillToDo = [this](int k) { return cassette[k]->getPositionX() == cassetteHome[k].x; };
    items.complete = [this] { runCompletion(2); };
    hintPop(items);
}

void CassetteShelfTask::taskTouchBegan() {
    const int i = itemUnderTouch(
        kPlaces, [this](int k) { return cassette[k]; }, [this](int k) { return liesStill(cassette[k]); });
    if (i == 0) return;
    pickUp(cassette[i], i);
    cassette[i]->setTexture(formatString("Game_View_Casstte%d_Shadow.png", i));
    shelfHint->setVisible(true);
}

void CassetteShelfTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    Sprite* c = cassette[selectedItem];
    panel->hideSettingPanal();
    c->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());

    for (int j = 1; j <= kPlaces; ++j) {
        Sprite* place = cassetteSlot[j];
        // A filled place takes nothing, however long the finger stays on it.
        if (place->isVisible() || !place->getBoundingBox().containsPoint(touchPoint)) continue;
        shelfHint->setVisible(false);
        panel->showSettingPanal();
        doneCount += 1;
        place->setVisible(true);
        particleLayer->ResetParticle(false, place->getPosition(), 0.0f);
        c->setPosition(kOffScreen);
        if (doneCount < kPlaces) {
            appreciation_Vocal();
        } else {
            Audio::playEffect("WOW YOU HAVE DONE A SPLENDED JOB.mp3");
            finishHintPops("cassette_Random_Effect", [this] { cassette_Random_Effect(); });
        }
        selectedItem = 0;
        return;
    }
}

void CassetteShelfTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    const int s = selectedItem;
    Sprite* c = cassette[s];

    // The places filled from the start do not count as the child's own moves.
    handRule(kFilledAtStart + 1);
    shelfHint->setVisible(false);
    panel->showSettingPanal();

    // Let go over a filled place: a hint; away from the shelf: none.
    const Rect held = c->getBoundingBox();
    for (int j = 1; j <= kPlaces; ++j) {
        if (cassetteSlot[j]->isVisible() && cassetteSlot[j]->getBoundingBox().intersectsRect(held)) {
            wrong_Appreciation_Vocal();
            break;
        }
    }

    c->runAction(Sequence::create(DelayTime::create(0.2f), ImageChange::create(cassetteFile(s), 0.0f)));
    c->runAction(Sequence::create(MoveTo::create(0.2f, cassetteHome[s]),
                                  JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}
