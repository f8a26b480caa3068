// The living room's third task: the window is sprayed with foam, then wiped
// clean. The foam is counted exactly: bubbleCount is the number of bubbles
// tagged as foam after every event, a spot never counts twice, and the dirt
// fades only with foam that is wiped away.
#include "game/rooms/phase2_window.h"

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

// Bubble spots row by row, left to right: the left pane (rows 1 to 12, 78
// spots), then the right pane (rows 13 to 24, 36 spots).
const Vec2 kSpots[WindowCleaningTask::kFoamSpots] = {
    {210, 610}, {270, 615}, {330, 610}, {390, 605}, {450, 610}, {510, 610}, {570, 615}, // 1
    {220, 575}, {290, 580}, {350, 570}, {420, 575}, {480, 570}, {550, 580},             // 2
    {210, 530}, {280, 535}, {350, 530}, {420, 530}, {490, 535}, {560, 530},             // 3
    {220, 490}, {280, 485}, {350, 490}, {410, 485}, {480, 485}, {550, 490},             // 4
    {230, 450}, {290, 450}, {350, 455}, {410, 450}, {470, 445}, {540, 450},             // 5
    {210, 405}, {270, 400}, {340, 405}, {410, 400}, {480, 405}, {540, 405},             // 6
    {240, 360}, {310, 365}, {380, 360}, {450, 360}, {510, 365}, {560, 360},             // 7
    {220, 320}, {280, 315}, {340, 320}, {400, 315}, {460, 320}, {520, 315}, {580, 320}, // 8
    {230, 280}, {290, 275}, {350, 275}, {410, 280}, {470, 275}, {530, 280}, {580, 275}, // 9
    {220, 230}, {280, 235}, {340, 230}, {400, 235}, {460, 230}, {520, 235}, {580, 230}, // 10
    {230, 185}, {290, 190}, {350, 185}, {410, 185}, {470, 185}, {530, 190}, {580, 190}, // 11
    {220, 150}, {280, 145}, {340, 150}, {400, 150}, {460, 150}, {520, 145}, {580, 145}, // 12
    {670, 600}, {740, 605}, {800, 600},                                                 // 13
    {690, 560}, {740, 565}, {790, 560},                                                 // 14
    {670, 520}, {740, 515}, {800, 520},                                                 // 15
    {690, 480}, {740, 475}, {790, 480},                                                 // 16
    {670, 440}, {740, 435}, {800, 440},                                                 // 17
    {690, 400}, {740, 395}, {790, 400},                                                 // 18
    {670, 360}, {740, 365}, {800, 360},                                                 // 19
    {690, 315}, {740, 320}, {790, 315},                                                 // 20
    {670, 280}, {740, 275}, {800, 275},                                                 // 21
    {690, 235}, {740, 230}, {790, 235},                                                 // 22
    {670, 190}, {740, 195}, {800, 190},                                                 // 23
    {690, 150}, {740, 155}, {790, 150},                                                 // 24
};

constexpr Vec2 kToolCorner{900, 150};
constexpr Vec2 kGlassCentre{512, 384};
constexpr float kFoamFade = 1.0f;

// The pulse of a bubble: a breath of 0.5 to 1 s out and another back.
float breath() { return 0.5f + 0.5f * static_cast<float>(random32()) / 4294967295.0f; }

} // namespace

Vec2 WindowCleaningTask::spotPoint(int spot) { return kSpots[spot - 1]; }

void WindowCleaningTask::create_SubLevel_Phase3() {
    const float sx = placementScaleX(), sy = placementScaleY();
    runOpeningPrompts(Sequence::create(DelayTime::create(1.0f),
                                       SoundAction::create("IT'S TIME TO CLEAN THE GLASS.mp3", 2.0f),
                                       SoundAction::create("SPRINKLE THE SPRAY .mp3", 1.85f)));

    windowGlass = addSprite(this, "Window_CleanerView_Window.png", designPoint(512, 384), kTaskZ, sx, sy);
    windowDirt = addSprite(this, "Window_CleanerView_Window_Dirt.png", designPoint(512, 384), kTaskZ, sx, sy);
    windowDirt->setOpacity(255);

    sprayParticles = ParticleSystem::create("Prtcl_Spray.plist");
    sprayParticles->setPosition(kOffScreen); // until the bottle is used
    sprayParticles->setScale(placementMeanScale());
    addChild(sprayParticles, kTaskZ);

    // The tools stand in the corner; the shadow each stands on sits under its foot.
    const Vec2 corner = designPoint(kToolCorner.x, kToolCorner.y);
    sprayBottle = addSprite(this, "Window_CleanerView_Spray.png", corner, kHeldZ, 0.0f, 0.0f);
    sprayBottle->setOpacity(kActive);
    const Size bottle = sprayBottle->getContentSize();
    sprayShadow = addSprite(sprayBottle, "Window_CleanerView_Spray_Shadow.png",
                            Vec2(bottle.width / 2, bottle.height / 2 - 100), -1);
    wiper = addSprite(this, "Window_CleanerView_Cleaner_Tool.png", corner, kHeldZ, 0.0f, 0.0f);
    wiper->setOpacity(kInactive);
    const Size wiperSize = wiper->getContentSize();
    wiperShadow = addSprite(wiper, "Window_CleanerView_Spray_Shadow.png",
                            Vec2(wiperSize.width / 2, wiperSize.height / 2 - 90), -1);

    toolProbe = addSprite(this, "Phase3_Mirror_View_Bubble.png", kOffScreen, kTaskZ, 0.5f * sx, 0.5f * sy);
    toolProbe->setVisible(false);

    sprayBottle->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                            ScaleTo::create(0.2f, sx, sy)));
    playTaskPrompt(nullptr, 0.0f); // the entry sound, with the first voice

    // Added after everything above, so the foam lies over the dirt.
    for (int i = 1; i <= kFoamSpots; ++i) {
        foamPoint[i] = designPoint(kSpots[i - 1].x, kSpots[i - 1].y);
        Sprite* bubble = addSprite(this, "Phase3_Mirror_View_Bubble.png", foamPoint[i], kTaskZ, sx, sy);
        bubble->setTag(kNoFoam);
        bubble->setOpacity(0);
        const float out = breath(), back = breath();
        bubble->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(out, 1.1f * sx, 1.1f * sy), ScaleTo::create(back, sx, sy))));
        foamBubble[i] = bubble;
    }

    demonstrate(corner, designPoint(kGlassCentre.x, kGlassCentre.y));
    scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 1.8f, "spray_And_Soap_Effect");
}

void WindowCleaningTask::taskTouchBegan() {
    Sprite* tool = nullptr;
    if (sprayBottle->getBoundingBox().containsPoint(touchPoint) && sprayBottle->getOpacity() == kActive) {
        tool = sprayBottle;
        pickUp(tool, kSprayBottle);
    } else if (wiper->getBoundingBox().containsPoint(touchPoint) && wiper->getOpacity() == kActive) {
        tool = wiper;
        pickUp(tool, kWiper);
    }
    if (!tool) return;
    tool->stopAllActions(); // its attention pulse, or the jump of its return
    (tool == sprayBottle ? sprayShadow : wiperShadow)->setVisible(false);
    toolSoundBusy = false; // a new touch may start the sound at once
}

void WindowCleaningTask::taskTouchMoved() {
    if (selectedItem == kSprayBottle) spray();
    else if (selectedItem == kWiper) wipe();
}

void WindowCleaningTask::spray() {
    const float sx = placementScaleX(), sy = placementScaleY();
    panel->hideSettingPanal();
    sprayBottle->setPosition(touchPoint.x, touchPoint.y + 10 * sy);
    // The contact area is the nozzle's, up and to the left of the bottle.
    toolProbe->setPosition(sprayBottle->getPositionX() - 40 * sx, sprayBottle->getPositionY() + 100 * sy);
    sprayParticles->setPosition(toolProbe->getPositionX() - 20 * sx, toolProbe->getPositionY());
    if (!toolSoundBusy) {
        sprayParticles->resetSystem();
        Audio::playEffect("spray.mp3");
        scheduleOnce([this](float) { spray_Sound_Reset(); }, kToolSoundGap, "spray_Sound_Reset");
        toolSoundBusy = true;
    }

    const Rect probe = toolProbe->getBoundingBox();
    for (int i = 1; i <= kFoamSpots; ++i) {
        Sprite* bubble = foamBubble[i];
        // Where foam already is, more spray changes nothing.
        if (bubble->getTag() != kNoFoam || !bubble->getBoundingBox().intersectsRect(probe)) continue;
        bubbleCount += 1;
        bubble->setTag(kFoam);
        bubble->runAction(FadeIn::create(kFoamFade));
        wf::logDebug("Bubble_Count=====%d", bubbleCount);
        // The move that covers the last spot ends the pass at once, finger down or not.
        if (bubbleCount > kFoamSpots - 1) {
            endSpraying();
            return;
        }
    }
}

void WindowCleaningTask::wipe() {
    const float sy = placementScaleY();
    panel->hideSettingPanal();
    wiper->setPosition(touchPoint.x, touchPoint.y + 10 * sy);
    // The contact area is the blade's, across the top of the wiper.
    toolProbe->setPosition(wiper->getPositionX(), wiper->getPositionY() + 90 * sy);
    if (!toolSoundBusy) {
        runAction(SoundAction::create("sponge.mp3", kToolSoundGap));
        scheduleOnce([this](float) { spray_Sound_Reset(); }, kToolSoundGap, "spray_Sound_Reset");
        toolSoundBusy = true;
    }

    const Rect probe = toolProbe->getBoundingBox();
    for (int i = 1; i <= kFoamSpots; ++i) {
        Sprite* bubble = foamBubble[i];
        // Glass without foam is not cleaner for a wipe: only wiped foam takes dirt along.
        if (bubble->getTag() != kFoam || !bubble->getBoundingBox().intersectsRect(probe)) continue;
        bubbleCount -= 1;
        bubble->setTag(kNoFoam);
        bubble->runAction(FadeOut::create(kFoamFade));
        wf::logDebug("Bubble_Count=====%d", bubbleCount);
        const uint8_t dirt = windowDirt->getOpacity();
        if (dirt <= kDirtPerBubble) {
            if (dirt != 0) windowDirt->setOpacity(0);
        } else {
            windowDirt->setOpacity(static_cast<uint8_t>(dirt - kDirtPerBubble));
        }
        if (bubbleCount <= 0) {
            endWiping();
            return;
        }
    }
}

void WindowCleaningTask::retire(Sprite* tool) {
    tool->setOpacity(kInactive);
    tool->runAction(Sequence::create(MoveTo::create(0.2f, designPoint(kToolCorner.x, kToolCorner.y)),
                                     ScaleTo::create(0.2f, 0.0f, 0.0f)));
    toolProbe->setPosition(kOffScreen);
}

void WindowCleaningTask::endSpraying() {
    const float sx = placementScaleX(), sy = placementScaleY();
    particleLayer->ResetParticle(false, designPoint(kGlassCentre.x, kGlassCentre.y), 0.0f);
    panel->showSettingPanal();
    retire(sprayBottle);
    hand->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    // The wiper pops in once; it pulses only after its first release.
    wiper->setOpacity(kActive);
    wiper->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                      ScaleTo::create(0.2f, sx, sy)));
    cancelOpeningPrompts();
    runAction(Sequence::create(DelayTime::create(0.4f), SoundAction::create("TIME TO CLEAN IT .mp3", 1.4f)));
    // The finger that sprayed moves nothing more, and its release does nothing.
    selectedItem = 0;
}

void WindowCleaningTask::endWiping() {
    panel->showSettingPanal();
    retire(wiper);
    particleLayer->ResetParticle(false, designPoint(kGlassCentre.x, kGlassCentre.y), 0.5f);
    selectedItem = 0;
    glassCleaned = true;
    scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 1.0f, "spray_And_Soap_Effect");
}

void WindowCleaningTask::taskTouchEnded() {
    if (selectedItem != kSprayBottle && selectedItem != kWiper) return;
    Sprite* tool = selectedItem == kSprayBottle ? sprayBottle : wiper;
    Sprite* shadow = selectedItem == kSprayBottle ? sprayShadow : wiperShadow;

    panel->showSettingPanal();
    // The demonstration comes back after every release: the pass goes on until the glass is done.
    hand->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    shadow->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    tool->runAction(Sequence::create(MoveTo::create(0.2f, designPoint(kToolCorner.x, kToolCorner.y)),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20 * placementScaleY(), 2)));
    toolProbe->setPosition(kOffScreen);
    scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 0.5f, "spray_And_Soap_Effect");
    selectedItem = 0;
    pauseInput();
}

void WindowCleaningTask::spray_And_Soap_Effect() {
    if (glassCleaned) {
        runCompletion(3, 0.0f, "LOOK THE GLASS IS TOTALY CLEAN NOW .mp3");
        return;
    }
    const float sx = placementScaleX(), sy = placementScaleY();
    for (Sprite* tool : {sprayBottle, wiper}) {
        if (tool->getOpacity() != kActive) continue;
        tool->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.3f, sx, sy))));
    }
}

void WindowCleaningTask::spray_Sound_Reset() { toolSoundBusy = false; }
