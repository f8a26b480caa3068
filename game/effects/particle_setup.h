// The particle overlay that every screen adds over its content: a small
// sparkle burst with its sound at a point, or the task-complete celebration at
// the centre, after a delay. Systems it makes stay as its children until the
// screen is left. Only one burst can be pending.
#pragma once

#include "engine/scene/layer.h"

class ParticleSetup : public wf::Layer {
public:
    // Never null.
    static ParticleSetup* create();
    bool init() override;
    // isComplete false: small burst at `point` (screen design coordinates, unscaled);
    // true: celebration at the centre. delay 0 = next frame.
    void ResetParticle(bool isComplete, wf::Vec2 point, float delay);
    void ResetTimer();
    const char* kindName() const override { return "ParticleSetup"; }

    bool isComplete = false;
    wf::Vec2 burstPoint;
};
