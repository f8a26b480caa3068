// The study's second task: seven pieces of garbage on the floor go into the
// dust bin. The throw happens during the drag, the moment the finger enters
// the bin's box; a piece let go elsewhere flies home, with a hint voice only
// when the child really moved it.
#include "game/rooms/phase1_garbage.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

struct Piece {
    const char* file;
    float grow, rest; // entry scales
    float shadow;     // the shadow's scale inside the piece
};

const Piece kPieceLooks[GarbageTask::kPieces + 1] = {
    {"", 0, 0, 0},
    {"Floor_Cleaning_View_Dust1.png", 0.6f, 0.5f, 0.8f},
    {"Floor_Cleaning_View_Dust1.png", 0.7f, 0.6f, 0.8f},
    {"Floor_Cleaning_View_Dust1.png", 0.7f, 0.6f, 0.8f},
    {"Floor_Cleaning_View_Dust2.png", 0.6f, 0.5f, 0.8f},
    {"Floor_Cleaning_View_Dust2.png", 0.6f, 0.5f, 0.8f},
    {"Floor_Cleaning_View_Dust3.png", 0.6f, 0.5f, 1.0f},
    {"Floor_Cleaning_View_Dust3.png", 0.7f, 0.6f, 1.0f},
};

const Vec2 kHomes[GarbageTask::kPieces + 1] = {{0, 0},     {573, 235}, {405, 342}, {210, 308},
                                               {627, 369}, {240, 445}, {609, 508}, {317, 188}};

constexpr float kBinScale = 1.5f;
constexpr float kBinBeckon = 0.1f; // the bin grows by this much every 2.4 s
// The held piece floats this far above the finger, so the child sees it.
constexpr float kLift = 80.0f;
// A release closer than this to where the touch began was a tap, not a wrong move.
constexpr int kHintDistance = 50;
const char* const kRandomEffect = "dust_Random_Effect";

} // namespace

void GarbageTask::create_SubLevel_Phase2() {
    const float sx = placementScaleX(), sy = placementScaleY();

    playTaskPrompt("THROW THE GARBAGE IN THE DUST BIN.mp3");

    const float binX = kBinScale * sx, binY = kBinScale * sy;
    dustBin = addSprite(this, "Phase1_MainView_Dustbin.png", designPoint(880, 200), kTaskZ, binX, binY);
    dustBin->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0.2f, binX + kBinBeckon * sx, binY + kBinBeckon * sy),
                         ScaleTo::create(0.2f, binX, binY))));
    const Size bin = dustBin->getContentSize();
    dustBinShadow =
        addSprite(dustBin, "Phase1_MainView_Dustbin_Shadow.png", Vec2(bin.width / 2, bin.height / 2 - 80), -1);

    binMark = addSprite(this, "Floor_Cleaning_View_Dust1.png", designPoint(875, 228), kTaskZ, 0.6f * sx, 0.6f * sy);
    binMark->setVisible(false);

    for (int i = 1; i <= kPieces; ++i) {
        const Piece& look = kPieceLooks[i];
        garbageHomes[i] = designPoint(kHomes[i].x, kHomes[i].y);
        Sprite* piece = addSprite(this, look.file, garbageHomes[i], kTaskZ, 0.0f, 0.0f);
        const float w = piece->getContentSize().width;
        garbageShadows[i] =
            addSprite(piece, "Floor_Cleaning_View_Dust_Shadow.png", Vec2(w / 2, 40), -1, look.shadow, look.shadow);
        piece->runAction(Sequence::create(DelayTime::create(1.0f),
                                          ScaleTo::create(0.3f, look.grow * sx, look.grow * sy),
                                          ScaleTo::create(0.2f, look.rest * sx, look.rest * sy)));
        garbage[i] = piece;
    }
    garbage[7]->setFlippedX(true);

    dragTrail = ParticleSystem::create("Prtcl_Tool_Move.plist");
    dragTrail->setScale(sx, sy);
    dragTrail->setPosition(kOffScreen);
    addChild(dragTrail, kTaskZ);
    dragTrail->stopSystem();

    scheduleHintPops(kRandomEffect, [this] { dust_Random_Effect(); });
    demonstrate(garbage[1]->getPosition() + Vec2(30 * sx, -40 * sy), binMark->getPosition() + Vec2(0, -50 * sy));
}

void GarbageTask::dust_Random_Effect() {
    HintItems items;
    items.count = kPieces;
    items.draw = [] { return static_cast<int>(random32() % kPieces) + 1; };
    items.item = [this](int k) -> Node* { return garbage[k]; };
    // A thrown piece has left home for the bin, and a held one is away from it.
    items.stillToDo = [this](int k) { return garbage[k]->getPositionX() == garbageHomes[k].x; };
    items.complete = [this] { runCompletion(2); };
    hintPop(items);
}

void GarbageTask::taskTouchBegan() {
    // A piece still growing in, flying home or on its way into the bin cannot be taken.
    const int i = itemUnderTouch(
        kPieces, [this](int k) { return garbage[k]; }, [this](int k) { return liesStill(garbage[k]); });
    if (i == 0) return;
    pickUp(garbage[i], i);
    dragTrail->resetSystem();
}

void GarbageTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    const int i = selectedItem;
    Sprite* piece = garbage[i];
    panel->hideSettingPanal();
    garbageShadows[i]->setVisible(false);
    piece->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());
    dragTrail->setPosition(piece->getPosition());

    // The finger, not the piece floating above it, must reach the bin.
    if (!dustBin->getBoundingBox().containsPoint(touchPoint) || piece->getOpacity() != 255) return;

    piece->setOpacity(kThrownOpacity);
    piece->runAction(Spawn::create(JumpTo::create(0.3f, binMark->getPosition(), 100 * placementScaleY(), 1),
                                   ScaleTo::create(0.5f, 0.0f, 0.0f)));
    panel->showSettingPanal();
    doneCount += 1;
    Audio::playEffect("put in dust bin.mp3");
    particleLayer->ResetParticle(false, dustBin->getPosition(), 0.3f);
    if (doneCount < kPieces) {
        appreciation_Vocal();
    } else {
        Audio::playEffect((random32() & 1) ? "WOW YOU CLEANED EVERYTHING.mp3" : "WOW NO MORE GARBAGE ON THE FLOOR.mp3");
        finishHintPops(kRandomEffect, [this] { dust_Random_Effect(); });
    }
    dragTrail->setPosition(kOffScreen);
    dragTrail->stopSystem();
    selectedItem = 0;
}

void GarbageTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    const int i = selectedItem;
    handRule();
    panel->showSettingPanal();
    if (static_cast<int>(touchPoint.distance(touchStartPoint)) > kHintDistance) wrong_Appreciation_Vocal();
    garbageShadows[i]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    garbage[i]->runAction(Sequence::create(MoveTo::create(0.2f, garbageHomes[i]),
                                           JumpBy::create(0.2f, Vec2(0, 0), 20 * placementScaleY(), 2)));
    dragTrail->setPosition(kOffScreen);
    dragTrail->stopSystem();
    selectedItem = 0;
    pauseInput();
}
