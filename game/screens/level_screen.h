// The room map: the three-storey building the player scrolls with a finger,
// with a room view per storey; a tap on a spot of a room opens its task.
#pragma once

#include "game/app/screen_layer.h"

namespace wf {
class Scene;
}

class LevelScreen : public ScreenLayer {
public:
    // Layer factory: the built screen, autoreleased, or nullptr.
    static LevelScreen* create();
    // A new scene holding a new room map.
    static wf::Scene* scene();
    bool init() override;
    const char* kindName() const override { return "LevelScreen"; }
};
