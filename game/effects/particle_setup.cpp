// The particle overlay: bursts asked for by the screens, shown after a delay.

#include "game/effects/particle_setup.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "game/app/globals.h"
#include "game/app/placement.h"

namespace {

constexpr int kBurstZ = 10000;
constexpr int kCelebrationZ = 100000;

wf::ParticleSystem* makeSystem(const char* file) {
    wf::ParticleSystem* system = wf::ParticleSystem::create(file);
    if (!system) {
        wf::log("ParticleSetup: no particle system from %s", file);
        return nullptr;
    }
    system->setScaleX(placementScaleX());
    system->setScaleY(placementScaleY());
    return system;
}

} // namespace

ParticleSetup* ParticleSetup::create() { return wf::createAutoreleased<ParticleSetup>(); }

bool ParticleSetup::init() { return wf::Layer::init(); }

void ParticleSetup::ResetParticle(bool complete, wf::Vec2 point, float delay) {
    // Only one burst waits: a later call takes the place of an earlier one.
    isComplete = complete;
    burstPoint = point;
    scheduleOnce([this](float) { ResetTimer(); }, delay, "ResetTimer");
}

void ParticleSetup::ResetTimer() {
    if (!isComplete) {
        wf::Audio::playEffect("particle 1.mp3", false);
        // The garbage task of the study has its own dusty burst.
        bool garbageTask = WhichLevel == 1 && Sub_Level == 2 && !isLevelScreen;
        const char* file = garbageTask ? "Prtcl_Tool_Complete_Dustbin.plist" : "eventPartical1.plist";
        if (wf::ParticleSystem* burst = makeSystem(file)) {
            burst->setPosition(burstPoint);
            addChild(burst, kBurstZ);
            burst->resetSystem();
        }
        return;
    }
    wf::Audio::playEffect("level finish particle.mp3", false);
    if (wf::ParticleSystem* celebration = makeSystem("PhaseCompleteParticle.plist")) {
        celebration->setPosition(designPoint(512.0f, 384.0f));
        addChild(celebration, kCelebrationZ);
    }
}
