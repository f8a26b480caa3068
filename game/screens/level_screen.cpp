// The room map: set-up and the building's layout.
#include "game/screens/level_screen.h"

#include "engine/scene/scene.h"
#include "game/screens/scene_changes.h"

LevelScreen* LevelScreen::create() { return wf::createAutoreleased<LevelScreen>(); }

wf::Scene* LevelScreen::scene() {
    wf::Scene* scene = wf::Scene::create();
    LevelScreen* layer = create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() { return ScreenLayer::init(); }

wf::Scene* createRoomMapScene() { return LevelScreen::scene(); }
