// The title screen: set-up, buttons, title text, touches and the back key.
#include "game/screens/baby_main_screen.h"

#include "engine/scene/scene.h"
#include "game/screens/scene_changes.h"

Baby_Main_Screen* Baby_Main_Screen::create() { return wf::createAutoreleased<Baby_Main_Screen>(); }

wf::Scene* Baby_Main_Screen::scene() {
    wf::Scene* scene = wf::Scene::create();
    Baby_Main_Screen* layer = create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

bool Baby_Main_Screen::init() { return ScreenLayer::init(); }

wf::Scene* createTitleScene() { return Baby_Main_Screen::scene(); }
