// The SDL2_mixer backend on SDL's dummy sound device: the game's MP3 effects
// and music load and play, stop one and stop all end them, and a missing or
// broken file plays nothing without harm.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/platform/files.h"
#include "tests/support/engine_fixture.h"

namespace {

class MixerAudioTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.audio = wf::AudioMode::Real;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerAudioTest, EffectsAndMusicPlayOnTheDummyDevice) {
    if (!std::filesystem::exists(std::filesystem::path(WF_TEST_RESOURCE_DIR) / "Tap Button.mp3"))
        GTEST_SKIP() << "the game's sounds are not built";
    start();
    ASSERT_NE(wf::Audio::backend(), nullptr);
    for (const auto& e : traceEvents("log"))
        ASSERT_EQ(e["text"].get<std::string>().find("silently"), std::string::npos) << "no mixer: " << e.dump();
    clearTrace();
    unsigned looping = wf::Audio::playEffect("Tap Button.mp3", true);
    unsigned once = wf::Audio::playEffect("Tap Button.mp3");
    wf::Audio::playBackgroundMusic("MAIN SCREEN.mp3");
    wf::Audio::setEffectsVolume(0.0f);
    frames(10);
    wf::Audio::stopEffect(looping);
    wf::Audio::stopAllEffects();
    wf::Audio::stopBackgroundMusic();
    EXPECT_EQ(once, looping + 1);
    // Nothing the mixer could not load: no log line at all.
    EXPECT_TRUE(traceEvents("log").empty()) << traceEvents("log")[0].dump();
}

TEST_F(MixerAudioTest, BrokenAndMissingFilesPlayNothing) {
    std::string broken = artefactDir() + "broken.mp3";
    std::ofstream(broken) << "not a sound at all";
    start();
    ASSERT_NE(wf::Audio::backend(), nullptr);
    clearTrace();
    EXPECT_EQ(wf::Audio::playEffect(broken), 1u);
    EXPECT_EQ(wf::Audio::playEffect(broken), 2u); // tried once, not again
    EXPECT_EQ(wf::Audio::playEffect("No_Such.mp3"), 3u);
    wf::Audio::playBackgroundMusic(broken);
    frames(2);
    EXPECT_GE(traceEvents("log").size(), 3u);
}

} // namespace
