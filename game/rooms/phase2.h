// Room 2: the frame of its four tasks.
#pragma once

#include "game/app/screen_layer.h"

namespace wf {
class Scene;
}

class Phase2 : public ScreenLayer {
public:
    // Layer factory: the built room, autoreleased, or nullptr.
    static Phase2* create();
    // A new scene holding a new room.
    static wf::Scene* scene();
    bool init() override;
    const char* kindName() const override { return "Phase2"; }
};
