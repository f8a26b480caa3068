// The seconds of each timed voice, read from the list of spoken lines (voices.txt):
// the reader against damaged lines, a missing list that still lets every voice play,
// and the whole game's timed voices, each given exactly its fit and none without one.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/platform/files.h"
#include "engine/scene/sprite.h"
#include "game/effects/sound_action.h"
#include "game/effects/voice_lines.h"
#include "game/rooms/phase2_window.h"
#include "game/rooms/phase3_mirror_cleaning.h"
#include "game/screens/baby_main_screen.h"
#include "tests/game/room_fixture.h"

namespace {

constexpr float kUnknown = VoiceLines::kUnknownFitSeconds;

class VoiceLinesTest : public wftest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // The list is kept once read, so an earlier test's copy has to be dropped after the base
        // class has set up the folders.
        VoiceLines::forgetShipped(); // read from this test's resource folders
    }
    void TearDown() override {
        RoomTest::TearDown();
        // Dropped again, so that a list found or missed in this test is not passed on to the next.
        VoiceLines::forgetShipped();
    }
    std::vector<std::string> logged() const {
        std::vector<std::string> texts;
        for (const auto& e : traceEvents("log")) texts.push_back(e["text"].get<std::string>());
        return texts;
    }
    std::vector<std::string> voiceLinesLogged() const {
        // Searching backwards from position 0 can match only at the very start, so this keeps the
        // lines that begin with the prefix.
        std::vector<std::string> texts;
        for (const std::string& text : logged())
            if (text.rfind("Voice lines:", 0) == 0) texts.push_back(text);
        return texts;
    }
};

// Read from the source tree, not from the built resources, so the two can be compared. A file that
// cannot be opened gives empty text.
std::string shippedListText() {
    std::ifstream in(std::string(WF_SOURCE_DIR) + "/resources/voices/voices.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(VoiceLinesTest, ALineGivesItsFitAndADamagedOneIsLoggedAndLeftOut) {
    struct Case {
        const char* line;
        float fit;          // what a.mp3 is given
        const char* logged; // the log lines in order: d a damaged line, n no fit for a.mp3
    };
    const std::string noFit = "Voice lines: a.mp3 has no fit in test list; it is given 3 s";
    const std::string damaged = "Voice lines: test list line 1 is not \"file | words | voice | speed | pitch | fit\"";
    const Case cases[] = {
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | 2.5", 2.5f, ""},
        {"  a.mp3|A, a.|en-us+f3|135|62|2.76\r", 2.76f, ""},             // spaces, commas, a Windows line end
        {"a.mp3 | Ah. | en-us+f3 | 135 | 62 | 0", kUnknown, "n"},        // played to its end
        {"b.mp3 | Bee. | en-us+f3 | 135 | 62 | 2.5", kUnknown, "n"},     // not listed
        {"# a.mp3 | A. | en-us+f3 | 135 | 62 | 2.5", kUnknown, "n"},     // a comment
        {"a.mp3 | A. | en-us+f3 | 135 | 2.5", kUnknown, "dn"},           // a field short
        {"a.mp3 | A. | B. | en-us+f3 | 135 | 62 | 2.5", kUnknown, "dn"}, // a field more
        {" | A. | en-us+f3 | 135 | 62 | 2.5", kUnknown, "dn"},           // no file name
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | 2.5s", kUnknown, "dn"},
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | 2,5", kUnknown, "dn"},
        {"a.mp3 | A. | en-us+f3 | 135 | 62 |", kUnknown, "dn"},
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | -1", kUnknown, "dn"},
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | nan", kUnknown, "dn"},
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | inf", kUnknown, "dn"},
        {"a.mp3 | A. | en-us+f3 | 135 | 62 | 1e9", kUnknown, "dn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clearTrace();
        VoiceLines lines = VoiceLines::fromText(c.line, "test list");
        EXPECT_EQ(lines.fitOf("a.mp3"), c.fit);
        EXPECT_EQ(lines.fitOf("a.mp3"), c.fit) << "asked again";
        const std::vector<std::string> texts = logged();
        // A damaged line is logged while reading and the missing fit on the first ask, so "dn"
        // means two lines in that order. Asserted because the loop below pairs the lines with the
        // letters.
        ASSERT_EQ(texts.size(), std::string(c.logged).size()) << "one line per problem, not per ask";
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].rfind(c.logged[i] == 'd' ? damaged : noFit, 0), 0u) << texts[i];
    }
}

TEST_F(VoiceLinesTest, ALineListedTwiceKeepsTheFirstAndEachVoiceIsLoggedOnce) {
    VoiceLines lines = VoiceLines::fromText("# voices\n\na.mp3 | A. | v | 135 | 62 | 1.5\n"
                                            "b.mp3 | B. | v | 135 | 62 | 0\na.mp3 | A. | v | 135 | 62 | 2.5\n",
                                            "test list");
    EXPECT_EQ(lines.fitOf("a.mp3"), 1.5f);
    // Only a.mp3 counts: its repeat is dropped, and a fit of 0, as for b.mp3, is no fit.
    EXPECT_EQ(lines.fitCount(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.fitOf("b.mp3"), kUnknown);
        EXPECT_EQ(lines.fitOf("c.mp3"), kUnknown);
    }
    // The repeat comes first because it is found while reading; the other two appear at their
    // first ask and not at the later ones.
    EXPECT_EQ(logged(),
              (std::vector<std::string>{
                  "Voice lines: test list line 5 lists a.mp3 again; the first line stays",
                  "Voice lines: b.mp3 has no fit in test list; it is given 3 s",
                  "Voice lines: c.mp3 has no fit in test list; it is given 3 s",
              }));
}

TEST_F(VoiceLinesTest, WithoutTheListATimedVoiceStillPlaysForThreeSeconds) {
    // Points the search at a folder without the list. This must come before the first SoundAction,
    // which makes the list be read and kept.
    wf::Files::setSearchPaths({testing::TempDir()});
    wf::Scene* scene = wf::Scene::create();
    wf::Node* node = wf::Node::create();
    scene->addChild(node);
    runScene(scene);
    const double started = now();
    SoundAction* voice = SoundAction::create("YOU NEED TO CLEAN THE MIRROR.mp3");
    EXPECT_EQ(voice->getDuration(), kUnknown);
    node->runAction(voice);
    // A second voice adds no log line: the missing list is reported once, not voice by voice.
    EXPECT_EQ(SoundAction::create("SPRINKLE SOME SPRAY .mp3")->getDuration(), kUnknown);
    EXPECT_EQ(voiceLinesLogged(),
              (std::vector<std::string>{"Voice lines: voices.txt is missing; every timed voice is given 3 s"}));
    advance(kUnknown + 0.1);
    // The voice is really played: the missing list costs it only its exact length.
    EXPECT_EQ(effectsPlayed("YOU NEED TO CLEAN THE MIRROR.mp3", started), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "the voice's step is over; what follows it goes on";
}

TEST_F(VoiceLinesTest, TheBuiltResourcesCarryTheListAsWrittenAndItReadsWhole) {
    const auto built = wf::Files::readText("voices.txt");
    ASSERT_TRUE(built) << "voices.txt is not among the built resources";
    // Compared character for character, so a build step that changed line ends or spacing would be
    // caught.
    EXPECT_EQ(*built, shippedListText());
    VoiceLines lines = VoiceLines::fromText(*built, "voices.txt");
    EXPECT_GT(lines.fitCount(), 0);
    // The text after the check is evaluated only when it fails, so taking the front of an empty
    // list does not happen.
    EXPECT_TRUE(logged().empty()) << logged().front();
}

// The voices with a fit in the source list, and their fits.
std::map<std::string, float> shippedFits() {
    // Parsed here by simpler means than VoiceLines, so the long test below does not measure the
    // reader against itself.
    std::map<std::string, float> fits;
    std::istringstream lines(shippedListText());
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The name runs to the first " |" and the fit follows the last bar: "a.mp3 | A. | en-us+f3
        // | 135 | 62 | 2.5" gives a.mp3 and 2.5.
        const std::string name = line.substr(0, line.find(" |"));
        const float fit = std::stof(line.substr(line.rfind('|') + 1));
        // A fit of 0 means the voice is played to its end, so there is no stop to wait for.
        if (fit > 0) fits[name] = fit;
    }
    return fits;
}

// The title and every task, each glass sprayed until its wiper's prompt: every voice
// the game plays as a timed sound has its fit, is stopped exactly then, and every
// fit in the list is one the game uses.
TEST_F(VoiceLinesTest, EveryTimedVoiceOfTheGameHasItsFitAndIsGivenExactlyThat) {
    runScene(Baby_Main_Screen::scene());
    advance(4.0);
    for (int room = 1; room <= 3; ++room)
        for (int task = 1; task <= 4; ++task) {
            SCOPED_TRACE("room " + std::to_string(room) + " task " + std::to_string(task));
            RoomFrame* frame = openRoom(room, task);
            ASSERT_NE(frame, nullptr);
            advanceTo(8.0); // every opening voice is over
            // Two kinds of task have a glass to spray; both casts give null for the others, which
            // have only their opening voices to be heard.
            SprayAndWipe* glass = dynamic_cast<WindowCleaningTask*>(frame);
            if (!glass) glass = dynamic_cast<MirrorCleaningTask*>(frame);
            if (!glass) continue;
            press(glass->sprayBottle->getPosition());
            moveTo(glass->sprayBottle->getPosition() + wf::Vec2(-100, 0));
            // Measured after a move, when the bottle follows the finger. With the probe at (100,
            // 200) and the finger at (160, 170) the offset is (60, -30), so a finger at (360, 270)
            // puts the probe on a foam point at (300, 300).
            const wf::Vec2 nozzleToFinger = fingers[0] - glass->toolProbe->getPosition();
            // Bubbles count from 1. Those already foamed on the way are passed over, and the loop
            // ends when the task takes the bottle away, which is how the pass finishes.
            for (size_t k = 1; k < glass->foamBubble.size() && frame->selectedItem != 0; ++k)
                if (glass->foamBubble[k]->getTag() == SprayAndWipe::kNoFoam)
                    moveTo(glass->foamPoint[k] + nozzleToFinger);
            EXPECT_EQ(frame->selectedItem, 0) << "the spray pass ended";
            lift();
            advance(3.0); // the wiper's prompt is over
        }
    // No voice in the whole round fell back to 3 s, and the list itself raised no complaint.
    EXPECT_TRUE(voiceLinesLogged().empty()) << voiceLinesLogged().front();

    const std::map<std::string, float> fits = shippedFits();
    std::set<std::string> heard;
    const auto& calls = audio().entries;
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string voice = baseName(calls[i].file);
        // Voices without a fit and calls other than a start are passed over.
        if (calls[i].call != "playEffect" || !fits.count(voice)) continue;
        SCOPED_TRACE(voice + " at " + std::to_string(calls[i].time));
        heard.insert(voice);
        // Matched by the id of this playing, from here onwards, so a voice heard twice is paired
        // with its own stop each time.
        const auto stop = std::find_if(calls.begin() + i, calls.end(),
                                       [&](const auto& e) { return e.call == "stopEffect" && e.id == calls[i].id; });
        ASSERT_NE(stop, calls.end());
        // Stopped in the first frame at or after its fit.
        EXPECT_GE(stop->time - calls[i].time, fits.at(voice) - 1e-4);
        // With a fit of 2.5 s the stop must come between 2.5 and about 2.517 s, one frame at 60 a
        // second; the 1e-4 takes up rounding.
        EXPECT_LT(stop->time - calls[i].time, fits.at(voice) + 1.0 / 60 + 1e-4);
    }
    std::set<std::string> listed;
    for (const auto& [voice, fit] : fits) listed.insert(voice);
    // Only listed voices get into the heard set, so a difference means a listed fit that was not
    // heard in the round.
    EXPECT_EQ(heard, listed) << "a fit the game never waits would only make its line faster";
}

} // namespace
