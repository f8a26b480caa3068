// Each particle list does its job in time: a burst shows a crowd of particles
// at its height and is over before the game asks for the next one; the sky and
// the drag trail keep going for as long as they are left running.
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/files.h"

namespace {

struct Burst {
    const char* file;
    double peakAt; // seconds after the restart when the crowd is largest
    int minAtPeak; // particles alive then, at least
    double overBy; // no particle left by then; < 0: runs for ever
};

const Burst kLists[] = {
    {"eventPartical1.plist", 0.1, 20, 1.0}, // a right move; the next can come a second later
    {"Prtcl_Tool_Complete_Dustbin.plist", 0.15, 10, 1.0},
    {"PhaseCompleteParticle.plist", 0.6, 120, 2.5}, // the celebration, over as the panel's button pulses
    {"Prtcl_Spray.plist", 0.4, 40, 1.2},            // restarted at most every 0.8 s
    {"SkyParticle.plist", 10.0, 20, -1.0},
    {"Prtcl_Tool_Move.plist", 3.0, 15, -1.0},
    {"characterSparkle_blue_wide.plist", 0.8, 12, 3.0}, // the room map's hints come every 3 s
    {"characterSparkle_cyan_wide.plist", 0.8, 12, 3.0},
    {"characterSparkle_cyan.plist", 0.8, 10, 3.0},
    {"characterSparkle_red_wide.plist", 0.8, 12, 3.0},
    {"characterSparkle_red.plist", 0.8, 10, 3.0},
    {"characterSparkle_yellow_wide.plist", 0.8, 12, 3.0},
    {"characterSparkle_yellow.plist", 0.8, 10, 3.0},
};

TEST(ParticleLists, EachBurstPeaksAndEndsInTime) {
    wf::Files::setSearchPaths({WF_TEST_RESOURCE_DIR});
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Burst& burst : kLists) {
        SCOPED_TRACE(burst.file);
        wf::RefPtr<wf::ParticleSystem> system(wf::ParticleSystem::create(burst.file));
        ASSERT_TRUE(system && system->isLoaded());
        wf::AutoreleasePool::drain(); // the RefPtr is its only owner now
        system->resetSystem();
        double t = 0;
        for (; t < burst.peakAt - 1e-6; t += kFrame) system->updateParticles(kFrame);
        EXPECT_GE(system->getParticleCount(), burst.minAtPeak) << "at " << t << " s";
        if (burst.overBy < 0) {
            EXPECT_TRUE(system->isActive());
            continue;
        }
        for (; t < burst.overBy - 1e-6; t += kFrame) system->updateParticles(kFrame);
        EXPECT_EQ(system->getParticleCount(), 0) << "still alive at " << t << " s";
        EXPECT_FALSE(system->isActive());
    }
}

} // namespace
