// The particle overlay: which burst, where, when, with which sound, over what.

#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/effects/particle_setup.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs a ParticleSetup overlay as the only child added to a scene. Each test asks for bursts
// through ResetParticle, runs frames, then reads back the particle systems among the overlay's
// children and the sounds in the audio log. The choice of burst depends on game globals, so they
// are reset before and after each test.
class ParticleOverlayTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameGlobals();
        // The celebration is expected at (512, 384), half of this size.
        My_ScreenSize = wf::Size(1024, 768);
        start();
        wf::Scene* scene = wf::Scene::create();
        overlay = ParticleSetup::create();
        ASSERT_NE(overlay, nullptr);
        scene->addChild(overlay);
        runScene(scene);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        resetGameGlobals();
    }
    std::vector<wf::ParticleSystem*> systems() const {
        std::vector<wf::ParticleSystem*> found;
        for (wf::Node* child : overlay->getChildren())
            if (auto* system = dynamic_cast<wf::ParticleSystem*>(child)) found.push_back(system);
        return found;
    }
    // Covers the log since it was last cleared, so a test that doesn't clear it sees the sounds of
    // its earlier bursts too.
    std::vector<std::string> effectFiles() const {
        std::vector<std::string> files;
        for (const auto& e : audio().entries)
            if (e.call == "playEffect") files.push_back(e.file);
        return files;
    }
    ParticleSetup* overlay = nullptr;
};

TEST_F(ParticleOverlayTest, SmallBurstFileDependsOnTheGarbageTask) {
    struct Case {
        int room, task;
        bool onMap;
        const char* file;
    };
    // The first row alone gets the dustbin burst; the next three each change one of its
    // conditions: the map flag, the task, the room.
    const Case cases[] = {
        {1, 2, false, "Prtcl_Tool_Complete_Dustbin.plist"},
        {1, 2, true, "eventPartical1.plist"}, // the room map after choosing that task
        {1, 1, false, "eventPartical1.plist"},
        {2, 2, false, "eventPartical1.plist"},
        {0, 0, true, "eventPartical1.plist"},
    };
    for (const Case& c : cases) {
        WhichLevel = c.room;
        Sub_Level = c.task;
        isLevelScreen = c.onMap;
        // Without emptying both, the previous row's burst and sound could be counted in this one.
        overlay->removeAllChildren();
        audio().entries.clear();
        overlay->ResetParticle(false, wf::Vec2(300, 200), 0.0f);
        EXPECT_TRUE(systems().empty()) << "not before the next frame";
        frames(1);
        auto made = systems();
        ASSERT_EQ(made.size(), 1u) << c.file;
        EXPECT_EQ(made[0]->getFileName(), c.file);
        EXPECT_EQ(made[0]->getPosition(), wf::Vec2(300, 200));
        EXPECT_EQ(made[0]->getLocalZOrder(), 10000);
        EXPECT_EQ(made[0]->getScaleX(), 1.0f);
        EXPECT_EQ(made[0]->getScaleY(), 1.0f);
        EXPECT_EQ(effectFiles(), std::vector<std::string>{"particle 1.mp3"});
    }
}

TEST_F(ParticleOverlayTest, CelebrationAtTheCentreAfterItsDelayAboveSmallBursts) {
    overlay->ResetParticle(false, wf::Vec2(100, 100), 0.0f);
    frames(1);
    overlay->ResetParticle(true, wf::Vec2(5, 5), 1.5f);
    // Stops two frames short, at about 1.467 s; the three frames after it end at about 1.517 s,
    // just past the delay.
    advance(1.5 - 2.0 / 60.0);
    EXPECT_EQ(systems().size(), 1u) << "not before 1.5 s";
    advance(3.0 / 60.0);
    auto made = systems();
    ASSERT_EQ(made.size(), 2u);
    // Picked by file name, so the order of the children doesn't matter until the check on the last
    // child below.
    wf::ParticleSystem* celebration = made[0]->getFileName() == "PhaseCompleteParticle.plist" ? made[0] : made[1];
    EXPECT_EQ(celebration->getFileName(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(celebration->getPosition(), wf::Vec2(512, 384));
    EXPECT_EQ(celebration->getLocalZOrder(), 100000);
    EXPECT_EQ(overlay->getChildren().back(), celebration) << "drawn above the small burst";
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"particle 1.mp3", "level finish particle.mp3"}));
}

TEST_F(ParticleOverlayTest, ALaterCallReplacesThePendingBurst) {
    overlay->ResetParticle(true, wf::Vec2(0, 0), 0.5f);
    overlay->ResetParticle(false, wf::Vec2(40, 60), 0.2f);
    // Runs past both delays, 0.5 s and 0.2 s, so a celebration still pending would show up as a
    // second system and a second sound.
    advance(1.0);
    auto made = systems();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getFileName(), "eventPartical1.plist");
    EXPECT_EQ(made[0]->getPosition(), wf::Vec2(40, 60));
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"particle 1.mp3"});
}

} // namespace
