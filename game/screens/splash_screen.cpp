// The splash screen.

#include "game/screens/splash_screen.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/bridge/demo_class.h"
#include "game/screens/scene_changes.h"

SplashScreen* SplashScreen::create() { return wf::createAutoreleased<SplashScreen>(); }

wf::Scene* SplashScreen::scene() { return wf::Scene::createWith<SplashScreen>(); }

bool SplashScreen::init() {
    if (!wf::Layer::init()) return false;
    demoClass::QEVPromotion_HideMoreButton();
    // Taken so that nothing under the splash reacts; the splash itself ignores them.
    setTouchEnabled(true);

    splash = wf::Sprite::create("Splash_ipad_landscape@Normal.png");
    if (splash) {
        splash->setPosition(designPoint(512.0f, 384.0f));
        splash->setScale(backgroundScaleX(), backgroundScaleY());
        addChild(splash);
    }
    // The title is built in 1.5 s: its pictures decode meanwhile, once the splash
    // shows, so that the splash's own picture has the decoders to itself.
    scheduleOnce([](float) { prefetchTitleScene(); }, 0.1f, "prefetchTitleScene");
    scheduleOnce([this](float) { RunMyScene(); }, 1.5f, "RunMyScene");
    return true;
}

void SplashScreen::RunMyScene() {
    wf::Scene* title = createTitleScene();
    if (!title) {
        wf::log("SplashScreen: the title scene (Baby_Main_Screen) could not be built");
        return;
    }
    replaceSceneDirectly(title);
}
