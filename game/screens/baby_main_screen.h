// The title screen: the monkey in its room, the game's title in the current
// language, the music and voice switches, the play button and the language
// chooser button. Its buttons are plain sprites hit-tested by the screen's own
// touch handler; the monkey's behaviour lives in title_monkey.cpp.
#pragma once

#include "game/app/screen_layer.h"

namespace wf {
class Scene;
}

class Baby_Main_Screen : public ScreenLayer {
public:
    // Layer factory: the built screen, autoreleased, or nullptr.
    static Baby_Main_Screen* create();
    // A new scene holding a new title screen.
    static wf::Scene* scene();
    bool init() override;
    const char* kindName() const override { return "Baby_Main_Screen"; }
};
