// Room 2: the frame of its four tasks.
#include "game/rooms/phase2.h"

#include "engine/scene/scene.h"

using namespace wf;

Phase2* Phase2::create() { return createAutoreleased<Phase2>(); }

Scene* Phase2::scene() {
    Scene* scene = Scene::create();
    Phase2* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool Phase2::init() { return ScreenLayer::init(); }
