// The splash: one full-screen picture for 1.5 s, then the title screen. It is
// the first scene start-up runs; touches are taken and ignored.
#pragma once

#include "engine/scene/layer.h"

namespace wf {
class Scene;
class Sprite;
} // namespace wf

class SplashScreen : public wf::Layer {
public:
    // Layer factory: the built splash, autoreleased; nullptr only if the engine layer cannot be initialised.
    static SplashScreen* create();
    // A new scene holding a new splash.
    static wf::Scene* scene();
    // Hides the host's more-games button, shows the picture and schedules RunMyScene after 1.5 s.
    bool init() override;
    // Replaces the running scene with a new title scene, without a transition.
    void RunMyScene();
    const char* kindName() const override { return "SplashScreen"; }

    wf::Sprite* splash = nullptr;
};
