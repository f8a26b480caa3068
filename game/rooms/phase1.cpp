// Room 1: the frame of its four tasks.
#include "game/rooms/phase1.h"

#include "engine/scene/scene.h"

using namespace wf;

Phase1* Phase1::create() { return createAutoreleased<Phase1>(); }

Scene* Phase1::scene() {
    Scene* scene = Scene::create();
    Phase1* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool Phase1::init() { return ScreenLayer::init(); }
