// The bedroom's mirror cleaning. The held tool carries an invisible probe (the
// bottle's at its nozzle, the sponge's at its middle); every bubble whose box
// meets the probe's box changes state in that event, so a fast pass can foam or
// wipe several at once. A tool that is not available (opacity 250) ignores touches.
#include "game/rooms/phase3_mirror_cleaning.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/effects/sound_action.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

// The foam spots, row by row from the bottom of the mirror.
const Vec2 kSpotPoints[MirrorCleaningTask::kSpots + 1] = {
    {0, 0},     {333, 240}, {397, 235}, {450, 240}, {510, 235}, {570, 230}, {630, 230}, {690, 240}, {300, 273},
    {360, 283}, {420, 273}, {480, 278}, {540, 283}, {600, 273}, {660, 275}, {720, 278}, {290, 310}, {350, 300},
    {410, 305}, {470, 300}, {530, 310}, {590, 305}, {650, 300}, {710, 305}, {270, 350}, {340, 340}, {410, 345},
    {470, 340}, {540, 350}, {610, 345}, {670, 340}, {730, 345}, {260, 380}, {320, 390}, {380, 385}, {450, 380},
    {520, 390}, {570, 380}, {640, 385}, {720, 390}, {250, 430}, {320, 425}, {390, 435}, {460, 430}, {520, 425},
    {590, 430}, {660, 435}, {730, 430}, {260, 465}, {320, 470}, {380, 460}, {440, 460}, {500, 465}, {560, 460},
    {620, 470}, {670, 465}, {730, 460}, {270, 500}, {330, 505}, {390, 500}, {450, 500}, {510, 505}, {570, 505},
    {630, 500}, {700, 505}, {280, 545}, {340, 550}, {400, 540}, {460, 545}, {520, 540}, {580, 545}, {640, 550},
    {700, 540}, {310, 580}, {370, 585}, {430, 575}, {500, 580}, {560, 585}, {350, 620}, {420, 625}, {490, 620},
    {560, 625}, {620, 620}, {630, 575},
};

constexpr Vec2 kToolHome{900, 300};
constexpr float kToolSoundPause = 0.8f; // the jet and its sound restart at most this often
constexpr int kAvailable = 255;
constexpr int kNotAvailable = 250;
constexpr int kDirtStep = 4; // the dirt's opacity lost per wiped bubble

// 0.5 s to 1.0 s, uniform, from one 32-bit draw.
float breathTime() { return 0.5f + 0.5f * static_cast<float>(random32()) / 4294967295.0f; }

} // namespace

void MirrorCleaningTask::create_SubLevel_Phase2() {
    const float sx = placementScaleX(), sy = placementScaleY(), m = placementMeanScale();

    runOpeningPrompts(Sequence::create(DelayTime::create(1.0f),
                                       SoundAction::create("YOU NEED TO CLEAN THE MIRROR.mp3", 1.98f),
                                       SoundAction::create("SPRINKLE SOME SPRAY .mp3", 1.88f)));

    mirrorDirt = addSprite(this, "Phase3_Mirror_View_Dirt.png", designPoint(480, 410), kTaskZ, sx, sy);
    sprayParticles = ParticleSystem::create("Prtcl_Spray.plist");
    sprayParticles->setScale(m);
    sprayParticles->setPosition(kOffScreen);
    addChild(sprayParticles, kTaskZ);
    sprayBottle =
        addSprite(this, "Phase3_Mirror_View_Spray.png", designPoint(kToolHome.x, kToolHome.y), kHeldZ, 0.0f, 0.0f);
    sprayBottle->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                            ScaleTo::create(0.2f, sx, sy)));
    playTaskPrompt(nullptr, 0.0f);

    // The shadows lie under their tools, in the tools' own coordinates.
    const Size bottle = sprayBottle->getContentSize();
    sprayShadow = addSprite(sprayBottle, "Phase3_Mirror_View_Spray_Shadow.png",
                            Vec2(bottle.width / 2, bottle.height / 2 - 100), -1);
    sponge =
        addSprite(this, "Phase3_Mirror_View_Sponge.png", designPoint(kToolHome.x, kToolHome.y), kHeldZ, 0.0f, 0.0f);
    sponge->setOpacity(kNotAvailable);
    const Size pad = sponge->getContentSize();
    spongeShadow =
        addSprite(sponge, "Phase3_Mirror_View_Spray_Shadow.png", Vec2(pad.width / 2, pad.height / 2 - 50), -1);
    toolProbe = addSprite(this, "Phase3_Mirror_View_Bubble.png", kOffScreen, kTaskZ, 0.5f * sx, 0.5f * sy);
    toolProbe->setVisible(false);

    for (int k = 1; k <= kSpots; ++k) {
        foamPoint[k] = kSpotPoints[k];
        Sprite* bubble = addSprite(this, "Phase3_Mirror_View_Bubble.png", designPoint(foamPoint[k].x, foamPoint[k].y),
                                   kTaskZ, sx, sy);
        bubble->setTag(kClean);
        bubble->setOpacity(0);
        // Each bubble breathes at its own pace; it only shows once it has foamed.
        const float t1 = breathTime(), t2 = breathTime();
        bubble->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(t1, 1.1f * sx, 1.1f * sy), ScaleTo::create(t2, sx, sy))));
        foamBubble[k] = bubble;
    }

    demonstrate(sprayBottle->getPosition(), designPoint(512, 384));
    scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 1.8f, "spray_And_Soap_Effect");
}

void MirrorCleaningTask::spray_And_Soap_Effect() {
    if (taskDone) {
        runCompletion(2, 0.0f, "WOW THE MIRROR IS SHINING NOW .mp3");
        return;
    }
    const float sx = placementScaleX(), sy = placementScaleY();
    for (Sprite* tool : {sprayBottle, sponge}) {
        if (tool->getOpacity() != kAvailable) continue;
        tool->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.3f, sx, sy))));
    }
}

void MirrorCleaningTask::spray_Sound_Reset() { toolSoundBusy = false; }

void MirrorCleaningTask::takeTool(Sprite* tool, Sprite* shadow, int held) {
    pickUp(tool, held);
    // The pulse stops where it is; the tool keeps that scale.
    tool->stopAllActions();
    shadow->setVisible(false);
    toolSoundBusy = false;
}

void MirrorCleaningTask::taskTouchBegan() {
    if (sprayBottle->getBoundingBox().containsPoint(touchPoint) && sprayBottle->getOpacity() == kAvailable)
        takeTool(sprayBottle, sprayShadow, kBottleHeld);
    else if (sponge->getBoundingBox().containsPoint(touchPoint) && sponge->getOpacity() == kAvailable)
        takeTool(sponge, spongeShadow, kSpongeHeld);
}

void MirrorCleaningTask::taskTouchMoved() {
    if (selectedItem == kBottleHeld) spray();
    else if (selectedItem == kSpongeHeld) wipe();
}

void MirrorCleaningTask::spray() {
    const float sx = placementScaleX(), sy = placementScaleY();
    panel->hideSettingPanal();
    sprayBottle->setPosition(touchPoint.x, touchPoint.y + 10.0f * sy);
    // The probe sits on the nozzle; the jet leaves it to the left.
    toolProbe->setPosition(sprayBottle->getPositionX() - 20.0f * sx, sprayBottle->getPositionY() + 95.0f * sy);
    sprayParticles->setPosition(toolProbe->getPositionX() - 40.0f * sx, toolProbe->getPositionY());
    if (!toolSoundBusy) {
        sprayParticles->resetSystem();
        Audio::playEffect("spray.mp3");
        scheduleOnce([this](float) { spray_Sound_Reset(); }, kToolSoundPause, "spray_Sound_Reset");
        toolSoundBusy = true;
    }
    const Rect probe = toolProbe->getBoundingBox();
    for (int k = 1; k <= kSpots; ++k) {
        Sprite* bubble = foamBubble[k];
        if (bubble->getTag() != kClean || !bubble->getBoundingBox().intersectsRect(probe)) continue;
        bubbleCount += 1;
        bubble->setTag(kFoamed);
        bubble->runAction(FadeIn::create(1.0f));
        logDebug("Bubble_Count=====%d", bubbleCount);
        if (bubbleCount >= kSprayPhaseEnd) {
            endSprayPhase();
            return;
        }
    }
}

void MirrorCleaningTask::endSprayPhase() {
    const float sx = placementScaleX(), sy = placementScaleY();
    particleLayer->ResetParticle(false, designPoint(512, 384), 0.0f);
    panel->showSettingPanal();
    sprayBottle->setOpacity(kNotAvailable);
    sprayBottle->runAction(
        Sequence::create(MoveTo::create(0.2f, designPoint(kToolHome.x, kToolHome.y)), ScaleTo::create(0.2f, 0.0f)));
    toolProbe->setPosition(kOffScreen);
    // The demonstration still runs from the tools' home point.
    hand->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    sponge->setOpacity(kAvailable);
    sponge->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                       ScaleTo::create(0.2f, sx, sy)));
    cancelOpeningPrompts();
    runAction(Sequence::create(DelayTime::create(0.4f), SoundAction::create("USE THE SPONGUE .mp3", 1.59f)));
    selectedItem = 0;
}

void MirrorCleaningTask::wipe() {
    const float sy = placementScaleY();
    panel->hideSettingPanal();
    sponge->setPosition(touchPoint.x, touchPoint.y + 50.0f * sy);
    toolProbe->setPosition(sponge->getPosition());
    if (!toolSoundBusy) {
        runAction(SoundAction::create("sponge.mp3", kToolSoundPause));
        scheduleOnce([this](float) { spray_Sound_Reset(); }, kToolSoundPause, "spray_Sound_Reset");
        toolSoundBusy = true;
    }
    const Rect probe = toolProbe->getBoundingBox();
    for (int k = 1; k <= kSpots; ++k) {
        Sprite* bubble = foamBubble[k];
        if (bubble->getTag() != kFoamed || !bubble->getBoundingBox().intersectsRect(probe)) continue;
        bubbleCount -= 1;
        bubble->setTag(kClean);
        bubble->runAction(FadeOut::create(1.0f));
        logDebug("Bubble_Count=====%d", bubbleCount);
        const int dirt = mirrorDirt->getOpacity();
        mirrorDirt->setOpacity(dirt > kDirtStep ? dirt - kDirtStep : 0);
        if (bubbleCount < 1) {
            mirrorClean();
            return;
        }
    }
}

void MirrorCleaningTask::mirrorClean() {
    panel->showSettingPanal();
    sponge->setOpacity(kNotAvailable);
    sponge->runAction(
        Sequence::create(MoveTo::create(0.2f, designPoint(kToolHome.x, kToolHome.y)), ScaleTo::create(0.2f, 0.0f)));
    toolProbe->setPosition(kOffScreen);
    particleLayer->ResetParticle(false, designPoint(512, 384), 0.5f);
    selectedItem = 0;
    taskDone = true;
    scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 1.0f, "spray_And_Soap_Effect");
}

void MirrorCleaningTask::taskTouchEnded() {
    if (selectedItem != kBottleHeld && selectedItem != kSpongeHeld) return; // the phase ended during this drag
    panel->showSettingPanal();
    hand->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    Sprite* tool = selectedItem == kBottleHeld ? sprayBottle : sponge;
    Sprite* shadow = selectedItem == kBottleHeld ? sprayShadow : spongeShadow;
    shadow->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    tool->runAction(Sequence::create(MoveTo::create(0.2f, designPoint(kToolHome.x, kToolHome.y)),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    toolProbe->setPosition(kOffScreen);
    // The tool takes up its pulse again.
    scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 0.5f, "spray_And_Soap_Effect");
    selectedItem = 0;
    pauseInput();
}
