// Scene replacement: directly, or through the round fade whose overlay closes
// to a small hole at the centre and opens again on the new screen.

#include "game/screens/scene_changes.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "game/screens/splash_screen.h"

namespace {

constexpr const char* kRoundFadeOverlay = "Transition_Round_Fade.png";
// At this scale the overlay's hole is larger than the whole window.
constexpr float kRoundFadeOpenScale = 17.0f;

} // namespace

void replaceSceneWithRoundFade(float d, wf::Scene* scene) {
    if (!scene) {
        wf::log("Round fade without a scene to show; staying on this screen");
        return;
    }
    wf::Scene* fade = wf::TransitionOverlayZoom::create(d, scene, kRoundFadeOverlay, kRoundFadeOpenScale);
    if (!fade) {
        wf::log("Round fade could not be made; changing the screen directly");
        wf::Director::getInstance()->replaceScene(scene);
        return;
    }
    wf::Director::getInstance()->replaceScene(fade);
}

void replaceSceneDirectly(wf::Scene* scene) {
    if (!scene) {
        wf::log("Scene change without a scene; staying on this screen");
        return;
    }
    wf::Director::getInstance()->replaceScene(scene);
}

wf::Scene* createSplashScene() { return SplashScreen::scene(); }
