// Room 3: the frame of its four tasks.
#include "game/rooms/phase3.h"

#include "engine/scene/scene.h"

using namespace wf;

Phase3* Phase3::create() { return createAutoreleased<Phase3>(); }

Scene* Phase3::scene() {
    Scene* scene = Scene::create();
    Phase3* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool Phase3::init() { return ScreenLayer::init(); }
