// The audio front end: ids from 1, the trace of every call, the recording
// backend's time stamps, volumes clamped, and a missing file that still gets
// an id and a log line.
#include "engine/audio/audio.h"

#include "tests/support/engine_fixture.h"

namespace {

using wf::Audio;

class AudioTest : public wftest::EngineFixture {
protected:
    // The trace and the recorded calls are emptied after the engine has started, so whatever
    // starting leaves there cannot shift the counts and indexes the tests rely on.
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        clearTrace();
        audio().entries.clear();
    }
};

TEST_F(AudioTest, IdsCountFromOneAndEveryCallIsTraced) {
    // Half a second passes first, so the time stamp checked below is 0.5 and not a zero that could
    // also mean unset.
    frames(30);
    unsigned a = Audio::playEffect("Pop.mp3");
    unsigned b = Audio::playEffect("Loop.mp3", true);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(Audio::playingEffects(), (std::vector<unsigned>{1, 2}));
    Audio::stopEffect(a);
    EXPECT_EQ(Audio::playingEffects(), (std::vector<unsigned>{2}));
    Audio::playBackgroundMusic("Music.mp3");
    Audio::setBackgroundMusicVolume(0.0f);
    Audio::setEffectsVolume(0.3f);
    Audio::stopAllEffects();
    Audio::stopBackgroundMusic();
    EXPECT_TRUE(Audio::playingEffects().empty());

    std::vector<std::string> events;
    for (const auto& line : traceLines()) {
        // Keeps each line from its event name on, dropping the fields before it, and leaves out
        // log lines, so the comparison covers only the audio calls and their order.
        if (line.find("\"event\":\"log\"") == std::string::npos) events.push_back(line.substr(line.find("\"event\"")));
    }
    // Asking which effects play leaves no line. Music is traced as looping although the call above
    // does not say so.
    const std::vector<std::string> expected = {
        "\"event\":\"sound\",\"file\":\"Pop.mp3\",\"id\":1,\"loop\":false}",
        "\"event\":\"sound\",\"file\":\"Loop.mp3\",\"id\":2,\"loop\":true}",
        "\"event\":\"sound_stop\",\"id\":1}",
        "\"event\":\"music\",\"file\":\"Music.mp3\",\"loop\":true}",
        "\"event\":\"volume\",\"channel\":\"music\",\"value\":0.0}",
        "\"event\":\"volume\",\"channel\":\"effects\",\"value\":0.3}",
        "\"event\":\"sound_stop_all\"}",
        "\"event\":\"music_stop\"}",
    };
    EXPECT_EQ(events, expected);

    const auto& entries = audio().entries;
    // The backend records the same eight calls in the same order, so index 4 is the music volume
    // and 5 the effects volume.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].call, "playEffect");
    EXPECT_EQ(entries[0].file, "Pop.mp3");
    EXPECT_NEAR(entries[0].time, 0.5, 1e-6);
    EXPECT_EQ(entries[1].loop, true);
    EXPECT_EQ(entries[2].call, "stopEffect");
    EXPECT_EQ(entries[2].id, 1u);
    EXPECT_EQ(entries[4].call, "musicVolume");
    EXPECT_EQ(entries[4].volume, 0.0f);
    EXPECT_EQ(entries[5].call, "effectsVolume");
}

TEST_F(AudioTest, MissingFileStillGetsAnIdAndALogLine) {
    unsigned id = Audio::playEffect("No_Such_Sound.mp3");
    EXPECT_EQ(id, 1u);
    auto logs = traceEvents("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["text"].get<std::string>().find("No_Such_Sound.mp3"), std::string::npos);
    // The failed play used up id 1, so the next one gets 2.
    EXPECT_EQ(Audio::playEffect("No_Such_Sound.mp3"), 2u);
}

TEST_F(AudioTest, VolumesAreClampedToZeroOne) {
    // NaN needs its own row: it compares false with both limits, so a plain minimum and maximum
    // check could let it through.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.5f, 0.5f}, {7.0f, 1.0f}, {NAN, 0.0f}};
    for (auto [given, kept] : cases) {
        Audio::setEffectsVolume(given);
        Audio::setBackgroundMusicVolume(given);
        EXPECT_EQ(Audio::getEffectsVolume(), kept);
        EXPECT_EQ(Audio::getBackgroundMusicVolume(), kept);
    }
}

TEST_F(AudioTest, ResetStartsIdsAgainAtOne) {
    Audio::playEffect("a.mp3");
    // Moved away from 1 first, so that the check after the reset can tell a restored volume from
    // an untouched one.
    Audio::setEffectsVolume(0.0f);
    Audio::reset();
    EXPECT_EQ(Audio::getEffectsVolume(), 1.0f);
    EXPECT_TRUE(Audio::playingEffects().empty());
    EXPECT_EQ(Audio::playEffect("a.mp3"), 1u);
}

} // namespace
