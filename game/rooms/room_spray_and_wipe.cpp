// The spray-and-wipe passes of the window and the mirror: the build of the
// tools and the bubbles, and the touch branches of both passes.
#include "game/rooms/room_spray_and_wipe.h"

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
#include "game/rooms/room_frame.h"

using namespace wf;

namespace {

// The demonstration's end and the celebrations' place, the middle of the glass.
constexpr Vec2 kGlassCentre{512, 384};
// The bottle's centre above the finger while it sprays.
constexpr float kSprayLift = 10.0f;
// A bubble's fade in as it foams and out as it is wiped.
constexpr float kFoamFade = 1.0f;
// Every bubble, foamed or not, wears this picture; the probe too, unseen.
constexpr const char* kBubblePicture = "Phase3_Mirror_View_Bubble.png";

// The pulse of a bubble: a breath of 0.5 to 1 s out and another back, from one 32-bit draw each.
float breath() { return 0.5f + 0.5f * static_cast<float>(random32()) / 4294967295.0f; }

} // namespace

SprayAndWipe::SprayAndWipe(RoomFrame& room, const Layout& layout, Parts parts)
    : foamBubble(static_cast<size_t>(layout.spotCount) + 1, nullptr),
      foamPoint(static_cast<size_t>(layout.spotCount) + 1), room_(room), layout_(layout), parts_(parts) {}

void SprayAndWipe::buildTools() {
    const float sx = placementScaleX(), sy = placementScaleY();
    sprayParticles = ParticleSystem::create("Prtcl_Spray.plist");
    sprayParticles->setPosition(kOffScreen); // until the bottle is used
    sprayParticles->setScale(placementMeanScale());
    room_.addChild(sprayParticles, RoomFrame::kTaskZ);

    // The tools stand at home; the shadow each stands on sits under its foot, in the tool's own coordinates.
    const Vec2 home = designPoint(layout_.toolHome.x, layout_.toolHome.y);
    sprayBottle = addSprite(&room_, layout_.sprayPicture, home, RoomFrame::kHeldZ, 0.0f, 0.0f);
    sprayBottle->setOpacity(kActive);
    const Size bottle = sprayBottle->getContentSize();
    sprayShadow = addSprite(sprayBottle, layout_.shadowPicture,
                            Vec2(bottle.width / 2, bottle.height / 2 - layout_.sprayShadowDrop), -1);
    Sprite*& wiper = parts_.wiper;
    wiper = addSprite(&room_, layout_.wiperPicture, home, RoomFrame::kHeldZ, 0.0f, 0.0f);
    wiper->setOpacity(kInactive);
    const Size wiperSize = wiper->getContentSize();
    parts_.wiperShadow = addSprite(wiper, layout_.shadowPicture,
                                   Vec2(wiperSize.width / 2, wiperSize.height / 2 - layout_.wiperShadowDrop), -1);

    toolProbe = addSprite(&room_, kBubblePicture, kOffScreen, RoomFrame::kTaskZ, 0.5f * sx, 0.5f * sy);
    toolProbe->setVisible(false);

    sprayBottle->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                            ScaleTo::create(0.2f, sx, sy)));
    room_.playTaskPrompt(nullptr); // the entry sound, with the first voice

    // Added after everything above, so the foam lies over the dirt.
    for (int i = 1; i <= layout_.spotCount; ++i) {
        const Vec2 spot = layout_.spots[i - 1];
        foamPoint[i] = designPoint(spot.x, spot.y);
        Sprite* bubble = addSprite(&room_, kBubblePicture, foamPoint[i], RoomFrame::kTaskZ, sx, sy);
        bubble->setTag(kNoFoam);
        bubble->setOpacity(0);
        // Each bubble breathes at its own pace; it only shows once it has foamed.
        const float out = breath(), back = breath();
        bubble->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(out, 1.1f * sx, 1.1f * sy), ScaleTo::create(back, sx, sy))));
        foamBubble[i] = bubble;
    }

    room_.demonstrate(home, designPoint(kGlassCentre.x, kGlassCentre.y));
    room_.scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 1.8f, "spray_And_Soap_Effect");
}

void SprayAndWipe::spray_And_Soap_Effect() {
    if (parts_.cleaned) {
        room_.runCompletion(layout_.task, 0.0f, layout_.cleanVoice);
        return;
    }
    const float sx = placementScaleX(), sy = placementScaleY();
    for (Sprite* tool : {sprayBottle, parts_.wiper}) {
        if (tool->getOpacity() != kActive) continue;
        tool->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.3f, sx, sy))));
    }
}

void SprayAndWipe::spray_Sound_Reset() { toolSoundBusy = false; }

void SprayAndWipe::takeTool(Sprite* tool, Sprite* shadow, int held) {
    room_.pickUp(tool, held);
    tool->stopAllActions(); // its attention pulse, or the hop of its return; it keeps the scale it has
    shadow->setVisible(false);
    toolSoundBusy = false; // a new touch may start the sound at once
}

void SprayAndWipe::touchBegan() {
    const Vec2 touch = room_.touchPoint;
    if (sprayBottle->getBoundingBox().containsPoint(touch) && sprayBottle->getOpacity() == kActive)
        takeTool(sprayBottle, sprayShadow, kSprayBottle);
    else if (parts_.wiper->getBoundingBox().containsPoint(touch) && parts_.wiper->getOpacity() == kActive)
        takeTool(parts_.wiper, parts_.wiperShadow, kWiper);
}

void SprayAndWipe::touchMoved() {
    if (room_.selectedItem == kSprayBottle) spray();
    else if (room_.selectedItem == kWiper) wipe();
}

void SprayAndWipe::spray() {
    const float sx = placementScaleX(), sy = placementScaleY();
    room_.panel->hideSettingPanal();
    sprayBottle->setPosition(room_.touchPoint.x, room_.touchPoint.y + kSprayLift * sy);
    // The contact area is the nozzle's; the jet leaves it to the left.
    toolProbe->setPosition(sprayBottle->getPositionX() + layout_.nozzle.x * sx,
                           sprayBottle->getPositionY() + layout_.nozzle.y * sy);
    sprayParticles->setPosition(toolProbe->getPositionX() - layout_.jetLeft * sx, toolProbe->getPositionY());
    if (!toolSoundBusy) {
        sprayParticles->resetSystem();
        Audio::playEffect("spray.mp3");
        room_.scheduleOnce([this](float) { spray_Sound_Reset(); }, kToolSoundGap, "spray_Sound_Reset");
        toolSoundBusy = true;
    }

    const Rect probe = toolProbe->getBoundingBox();
    for (int i = 1; i <= layout_.spotCount; ++i) {
        Sprite* bubble = foamBubble[i];
        // Where foam already is, more spray changes nothing.
        if (bubble->getTag() != kNoFoam || !bubble->getBoundingBox().intersectsRect(probe)) continue;
        bubbleCount += 1;
        bubble->setTag(kFoam);
        bubble->runAction(FadeIn::create(kFoamFade));
        logDebug("Bubble_Count=====%d", bubbleCount);
        // The move that foams enough ends the pass at once, finger down or not.
        if (bubbleCount >= layout_.foamToEndSpraying) {
            endSpraying();
            return;
        }
    }
}

void SprayAndWipe::wipe() {
    const float sx = placementScaleX(), sy = placementScaleY();
    Sprite* wiper = parts_.wiper;
    room_.panel->hideSettingPanal();
    wiper->setPosition(room_.touchPoint.x, room_.touchPoint.y + layout_.wiperLift * sy);
    toolProbe->setPosition(wiper->getPositionX() + layout_.blade.x * sx, wiper->getPositionY() + layout_.blade.y * sy);
    if (!toolSoundBusy) {
        room_.runAction(SoundAction::create("sponge.mp3", kToolSoundGap));
        room_.scheduleOnce([this](float) { spray_Sound_Reset(); }, kToolSoundGap, "spray_Sound_Reset");
        toolSoundBusy = true;
    }

    const Rect probe = toolProbe->getBoundingBox();
    for (int i = 1; i <= layout_.spotCount; ++i) {
        Sprite* bubble = foamBubble[i];
        // Glass without foam is not cleaner for a wipe: only wiped foam takes dirt along.
        if (bubble->getTag() != kFoam || !bubble->getBoundingBox().intersectsRect(probe)) continue;
        bubbleCount -= 1;
        bubble->setTag(kNoFoam);
        bubble->runAction(FadeOut::create(kFoamFade));
        logDebug("Bubble_Count=====%d", bubbleCount);
        const int dirt = parts_.dirt->getOpacity();
        parts_.dirt->setOpacity(static_cast<uint8_t>(dirt > kDirtPerBubble ? dirt - kDirtPerBubble : 0));
        if (bubbleCount <= 0) {
            endWiping();
            return;
        }
    }
}

void SprayAndWipe::retire(Sprite* tool) {
    tool->setOpacity(kInactive);
    tool->runAction(Sequence::create(MoveTo::create(0.2f, designPoint(layout_.toolHome.x, layout_.toolHome.y)),
                                     ScaleTo::create(0.2f, 0.0f, 0.0f)));
    toolProbe->setPosition(kOffScreen);
}

void SprayAndWipe::endSpraying() {
    const float sx = placementScaleX(), sy = placementScaleY();
    room_.particleLayer->ResetParticle(false, designPoint(kGlassCentre.x, kGlassCentre.y), 0.0f);
    room_.panel->showSettingPanal();
    retire(sprayBottle);
    // The demonstration still runs from the tools' home.
    room_.hand->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    // The wiper pops in once; it pulses only after its first release.
    parts_.wiper->setOpacity(kActive);
    parts_.wiper->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy),
                                             ScaleTo::create(0.2f, sx, sy)));
    room_.cancelOpeningPrompts();
    room_.runAction(Sequence::create(DelayTime::create(0.4f), SoundAction::create(layout_.wipePrompt)));
    // The finger that sprayed moves nothing more, and its release does nothing.
    room_.selectedItem = 0;
}

void SprayAndWipe::endWiping() {
    room_.panel->showSettingPanal();
    retire(parts_.wiper);
    room_.particleLayer->ResetParticle(false, designPoint(kGlassCentre.x, kGlassCentre.y), 0.5f);
    room_.selectedItem = 0;
    parts_.cleaned = true;
    room_.scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 1.0f, "spray_And_Soap_Effect");
}

void SprayAndWipe::touchEnded() {
    const int held = room_.selectedItem;
    if (held != kSprayBottle && held != kWiper) return; // the pass ended during this drag
    Sprite* tool = held == kSprayBottle ? sprayBottle : parts_.wiper;
    Sprite* shadow = held == kSprayBottle ? sprayShadow : parts_.wiperShadow;

    room_.panel->showSettingPanal();
    // The demonstration comes back after every release: the pass goes on until the glass is done.
    room_.hand->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    shadow->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    tool->runAction(Sequence::create(MoveTo::create(0.2f, designPoint(layout_.toolHome.x, layout_.toolHome.y)),
                                     JumpBy::create(0.2f, Vec2(0, 0), 20 * placementScaleY(), 2)));
    toolProbe->setPosition(kOffScreen);
    // The tool takes up its pulse again.
    room_.scheduleOnce([this](float) { spray_And_Soap_Effect(); }, 0.5f, "spray_And_Soap_Effect");
    room_.selectedItem = 0;
    room_.pauseInput();
}
