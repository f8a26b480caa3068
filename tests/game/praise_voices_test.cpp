// The praise and hint voices: which moves are praised, that every voice cuts
// off what still sounds, which files are drawn, and the effects switch.

#include <set>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/rooms/praise_voices.h"
#include "tests/game/room_fixture.h"

namespace {

// Calls a room's praise and hint methods directly and judges them by the logged audio calls, the
// effects played and the room's praiseCount. The room is a bare one, so no prompt of a task mixes
// with the voices being counted. Sounds are read by time: a test notes now(), makes its call and
// asks for what was logged since. A frame has to run before the next reading, or two readings
// would share one time and the earlier sound would count twice.
class PraiseVoicesTest : public wftest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        room = openBareRoom(2, 1);
        ASSERT_NE(room, nullptr);
        advanceTo(2.5);
    }
    RoomFrame* room = nullptr;
};

TEST_F(PraiseVoicesTest, OnlyTheOddRightMovesArePraisedEachCuttingOffWhatSounds) {
    std::vector<bool> praised;
    for (int move = 1; move <= 6; ++move) {
        const double t = now();
        room->appreciation_Vocal();
        const auto calls = audioCallsSince(t);
        praised.push_back(!calls.empty());
        if (!calls.empty()) {
            // The stop has to come first of the two; the other way round it would silence the
            // voice just started.
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[0], "stopAllEffects");
            // Cuts the 11 characters of "playEffect " off the log entry, leaving the bare file
            // name.
            EXPECT_TRUE(isPraiseVoice(calls[1].substr(std::string("playEffect ").size()))) << calls[1];
        }
        frames(1);
    }
    EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(room->praiseCount, 6);
}

TEST_F(PraiseVoicesTest, EveryWrongReleaseGetsAHintThatCutsOffTheLastOne) {
    for (int i = 0; i < 2; ++i) {
        const double t = now();
        room->wrong_Appreciation_Vocal();
        const auto calls = audioCallsSince(t);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], "stopAllEffects");
        EXPECT_TRUE(isHintVoice(calls[1].substr(std::string("playEffect ").size()))) << calls[1];
        frames(1);
    }
    EXPECT_EQ(wf::Audio::playingEffects().size(), 1u) << "the first hint was stopped by the second";
}

TEST_F(PraiseVoicesTest, DrawsCoverEveryVoiceOfBothTables) {
    std::set<std::string> praises, hints;
    // The draws are random, hence the many rounds: if 17 voices are drawn evenly, the chance that
    // a given one never comes in 400 draws is (16/17)^400, about 3 in 10^11.
    for (int i = 0; i < 400; ++i) {
        room->praiseCount = 0; // every call an odd one
        room->appreciation_Vocal();
        room->wrong_Appreciation_Vocal();
    }
    for (const std::string& f : effectsSince(0)) {
        if (isPraiseVoice(f)) praises.insert(f);
        if (isHintVoice(f)) hints.insert(f);
    }
    EXPECT_EQ(praises.size(), 17u);
    EXPECT_EQ(hints.size(), 6u);
}

TEST_F(PraiseVoicesTest, EffectsSwitchedOffStillCountButNothingIsHeardOrReplayed) {
    // The switch is two values, the game's flag and the engine's volume, and the test sets both by
    // hand each way.
    effects = 0;
    wf::Audio::setEffectsVolume(0.0f);
    room->appreciation_Vocal();
    room->appreciation_Vocal();
    EXPECT_EQ(room->praiseCount, 2);
    EXPECT_EQ(wf::Audio::getEffectsVolume(), 0.0f) << "the voice plays silently";
    frames(1);
    // Taken a frame after the silent voice, so anything found since then must have started after
    // the switch.
    const double on = now();
    effects = 1;
    wf::Audio::setEffectsVolume(1.0f);
    frames(5);
    EXPECT_TRUE(effectsSince(on).empty())
        << "switching on replays nothing: " << ::testing::PrintToString(effectsSince(on));
    room->appreciation_Vocal();
    EXPECT_EQ(effectsSince(on).size(), 1u) << "the third move is praised";
}

} // namespace
