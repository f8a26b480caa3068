// The title screen headless: its title in pictures and shaped labels, the
// input gates, the two switches, the title's tap rule, the chooser covering
// the buttons, the back key, the first-run silence and the monkey.

#include <cmath>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/text/label.h"
#include "engine/skeleton/skeleton.h"
#include "engine/platform/settings.h"
#include "engine/scene/sprite.h"
#include "game/screens/baby_main_screen.h"
#include "game/screens/language_selection.h"
#include "game/screens/scene_changes.h"
#include "tests/game/title_map_fixture.h"

namespace {

using wftest::TitleMapTest;

// Where a finger lands on a node: the middle of its box, in design coordinates.
wf::Vec2 centreOf(const wf::Node* node) {
    // The box is in the parent's space, so the parent does the conversion; the node must already
    // hang under one.
    const wf::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
}
// Null counts as no picture, so a test can assert on this first and stop with the name of the
// missing art before it uses the node.
bool hasPicture(const wf::Node* node) {
    return node && node->getContentSize().width > 0 && node->getContentSize().height > 0;
}

// The tests give times in seconds since the title was built, so the length of whatever runs before
// the title does not shift their gates.
class TitleScreenTest : public TitleMapTest {
protected:
    // Looked up anew on every call, because replacing the scene makes a new screen and leaves an
    // earlier pointer stale.
    Baby_Main_Screen* title() const { return screen<Baby_Main_Screen>(); }
    // The spot is worked out at the moment of the call, so a moving node is hit where it stands
    // now. The frame that follows lets the tap take effect, and it also moves the clock on.
    void tapOn(const wf::Node* node) {
        const wf::Vec2 p = centreOf(node);
        tap(p.x, p.y);
        frames(1);
    }
    // Advances to `seconds` after the title was built.
    void at(double seconds) {
        const double target = sceneStart("Baby_Main_Screen") + seconds;
        // The clock only moves forward: a time already past is skipped without a word, so calls
        // within one title must come in rising order.
        if (target > now()) advance(target - now());
    }
};

// Three outcomes are covered: language 13 fills titleSprite, French and Arabic show a picture but
// leave titleSprite null, and the other four build shaped labels.
TEST_F(TitleScreenTest, TitleInEveryKindOfLanguage) {
    struct Case {
        const char* name;
        int language;
        const char* picture; // nullptr: three shaped labels
    };
    const Case cases[] = {
        {"en", 13, "Baby_title.png"}, {"fr", 19, "Baby_French.png"}, {"ar", 2, "Baby_Arabic.png"}, {"it", 25, nullptr},
        {"th", 49, nullptr},          {"he", 20, nullptr},           {"mr", 33, nullptr},
    };
    // The app is only started here, since every pass of the loop puts up a title scene of its own.
    start(&app);
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The way the chooser rebuilds the title: a stored choice and a fresh title scene.
        wf::Settings::setBool("IsLocalAppLanguage", true);
        wf::Settings::setInt("MyMultiLanguageID", c.language);
        // The global is set together with the stored choice, and both before the scene is created,
        // so the new title finds one and the same language in either place.
        LanguageID = c.language;
        replaceSceneDirectly(createTitleScene());
        frames(1);
        // Longer than the 2.2 s drop of the picture and the 0.5 s growth of the labels, so
        // positions and scales below can be compared exactly.
        advance(2.3);
        Baby_Main_Screen* s = title();
        ASSERT_NE(s, nullptr);
        if (c.picture) {
            auto found = findSprites(c.picture);
            // One match exactly: two would mean a title drawn twice or one left over from the case
            // before. It is an assertion because the first match is used next.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0]->getPosition(), wf::Vec2(512, 616)) << "dropped in by 2.2 s";
            EXPECT_EQ(s->titleSprite != nullptr, c.language == 13);
            EXPECT_EQ(s->titleLabels, nullptr);
            // The two kinds of picture idle under different schedule names, so the language
            // decides which one must be running.
            EXPECT_TRUE(s->isScheduled(c.language == 13 ? "title_ideal" : "Other_title_ideal"));
        } else {
            EXPECT_EQ(s->titleSprite, nullptr);
            EXPECT_EQ(s->languageTitleSprite, nullptr);
            for (wf::Label* line : {s->titleLine1, s->titleLine2, s->titleLine3}) {
                ASSERT_NE(line, nullptr);
                EXPECT_FALSE(line->getString().empty());
                EXPECT_LE(line->getContentSize().width, 650.0f) << line->getString();
                EXPECT_LE(line->getFontSize(), 70.0f);
                // Comparing with the floor accepts whole sizes only: 63 passes, 63.5 fails.
                EXPECT_EQ(line->getFontSize(), std::floor(line->getFontSize())) << "shrunk by whole sizes";
                EXPECT_EQ(line->getScale(), 1.0f) << "grown in by 0.5 s";
            }
            // Neither idle schedule may run for the labels, as both picture sprites are null in
            // this case.
            EXPECT_FALSE(s->isScheduled("title_ideal") || s->isScheduled("Other_title_ideal"));
        }
        screenshot(std::string("title_") + c.name);
    }
}

TEST_F(TitleScreenTest, VoiceSwitchIsDeafForTwoSecondsThenTogglesWithAOneSecondGate) {
    startAtTitle();
    at(1.7);
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(hasPicture(s->voiceButton)) << "Baby_vocal-on.png not built";

    tapOn(s->voiceButton);
    EXPECT_EQ(effects, 1) << "touches are off for the first 2 s";

    at(2.1);
    tapOn(s->voiceButton);
    EXPECT_EQ(effects, 0);
    // The volume is checked one frame after the tap, so a gradual fade would fail here.
    EXPECT_EQ(wf::Audio::getEffectsVolume(), 0.0f) << "silenced at once";
    EXPECT_EQ(s->voiceButton->getFileName(), "Baby_vocal-off.png");

    at(2.6);
    tapOn(s->voiceButton);
    EXPECT_EQ(effects, 0) << "a second tap within 1 s is ignored";

    at(3.3);
    tapOn(s->voiceButton);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(wf::Audio::getEffectsVolume(), 1.0f);
    EXPECT_EQ(s->voiceButton->getFileName(), "Baby_vocal-on.png");
}

// Switching off is done by volume alone: the tune keeps running at 0 and is heard again at 1,
// without a new start.
TEST_F(TitleScreenTest, MusicSwitchTurnsTheTuneDownAndUpWithoutStoppingIt) {
    startAtTitle();
    at(2.1);
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(hasPicture(s->soundButton)) << "Baby_sound-on.png not built";

    // Taken before the first tap, so the scan and the sound count below leave out everything the
    // title did while opening.
    const double t = now();
    tapOn(s->soundButton);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(wf::Audio::getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(s->soundButton->getFileName(), "Baby_sound-off.png");
    // 1.1 s after the first tap, which clears a one-second gate like the voice switch's.
    at(3.2);
    tapOn(s->soundButton);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(wf::Audio::getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(s->soundButton->getFileName(), "Baby_sound-on.png");
    for (const auto& e : audio().entries) {
        if (e.time >= t) { EXPECT_NE(e.call, "stopMusic"); }
    }
    // Both taps sound, also the one that silences the tune, because effects have a volume of their
    // own.
    EXPECT_EQ(effectsPlayed("Other button.mp3", t), 2);
}

TEST_F(TitleScreenTest, FirstVisitKeepsTheTuneSilentFor08SecondsLaterVisitsDoNot) {
    startAtTitle();
    const double first = sceneStart("Baby_Main_Screen");
    // The screen is built on the frame before it becomes the running scene.
    const double built = first - 1.5 / 60;
    // The flag is already down once the title is up, which is what makes the second title below
    // count as a later visit.
    EXPECT_FALSE(wf::Settings::getBool("FirstTimeRun"));
    // Past the 0.8 s of silence, so both volume changes are in the log by now.
    at(1.0);
    std::vector<std::pair<double, float>> volumes;
    for (const auto& e : audio().entries)
        if (e.call == "musicVolume" && e.time >= built) volumes.emplace_back(e.time, e.volume);
    // Asserted because the first two entries are read by index; further volume calls are allowed.
    ASSERT_GE(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].second, 0.0f);
    EXPECT_NEAR(volumes[0].first, first, 1.5 / 60);
    EXPECT_EQ(volumes[1].second, 1.0f);
    // The silence is measured between the two calls, not from the scene's start, and may be off by
    // at most 0.025 s either way.
    EXPECT_NEAR(volumes[1].first - volumes[0].first, 0.8, 1.5 / 60);

    // A second title (as after a language choice): nothing turns the tune down.
    replaceSceneDirectly(createTitleScene());
    frames(2);
    const double second = sceneStart("Baby_Main_Screen");
    // Guards the lookup: if it still gave the first title's start, the loop below would examine
    // the wrong visit and trip over its silent opening.
    ASSERT_GT(second, first);
    advance(1.0);
    for (const auto& e : audio().entries) {
        // A visit that sets no volume at all passes too; what fails is any value other than full.
        if (e.call == "musicVolume" && e.time >= second - 1.5 / 60) { EXPECT_EQ(e.volume, 1.0f) << "at " << e.time; }
    }
}

TEST_F(TitleScreenTest, TitleAnswersATapOnlyAfter25SecondsAndThenEvery25Seconds) {
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(hasPicture(s->titleSprite)) << "Baby_title.png not built";
    struct Case {
        double at;
        int bounces;
    };
    // 2.2: touches on, title not yet ready; 4.0: within 2.5 s of the tap at 3.0.
    const Case cases[] = {{2.2, 0}, {3.0, 1}, {4.0, 0}, {5.6, 1}};
    // The tap at 3.0 closes the title until 5.5, so 4.0 is refused and 5.6 accepted. As 5.6 is
    // only 1.6 s after the refused tap, a refused tap does not lengthen the wait.
    for (const Case& c : cases) {
        at(c.at);
        // Taken anew for every tap, so a sound from an earlier bounce is not counted again.
        const double t = now();
        tap(512, 616);
        frames(1);
        EXPECT_EQ(effectsPlayed("Wumblefold.mp3", t), c.bounces) << "tap at " << c.at;
        if (c.bounces) {
            // The bounce must run on an upright title: a tilt left by the idle movement would show
            // up here.
            EXPECT_EQ(s->titleSprite->getRotation(), 0.0f);
            EXPECT_GT(s->titleSprite->getNumberOfRunningActions(), 0);
        }
    }
}

TEST_F(TitleScreenTest, AnyLabelBouncesAllThreeLines) {
    // Has to be set before the title is built, because building it settles whether there is a
    // picture or labels.
    options.language = "it";
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->titleLabels, nullptr);
    // Late enough for both gates: touches open at 2 s, the title's own tap rule at 2.5 s.
    at(2.6);
    const double t = now();
    // The last line is tapped to show that the touch area is not just the first line's.
    tapOn(s->titleLine3);
    EXPECT_EQ(effectsPlayed("Wumblefold.mp3", t), 1);
    EXPECT_GT(s->titleLabels->getNumberOfRunningActions(), 0) << "the labels' layer bounces, so all three move";
    // The tap uses up the readiness, so the labels follow the same waiting rule as the picture.
    EXPECT_FALSE(s->titleTapReady);
}

TEST_F(TitleScreenTest, OpenChooserKeepsEveryTapAwayFromTheTitleButtons) {
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(hasPicture(s->languageButton)) << "Baby_multy.png not built";
    at(2.1);
    // The trace is emptied before the chooser opens, so the host calls and transitions counted
    // later come from this point on.
    clearTrace();
    tapOn(s->languageButton);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    ASSERT_NE(s->languagePopup, nullptr);
    // The popup has to lie above the title's own nodes, which this order ensures.
    EXPECT_EQ(s->languagePopup->getLocalZOrder(), 1000);
    EXPECT_GE(hostCallCount("hideMore"), 1);
    EXPECT_EQ(hostCallCount("mainScreenFalse"), 1);

    at(4.5); // touches are back on
    tapOn(s->voiceButton);
    tapOn(s->playButton);
    // Still on, so the tap did not reach the voice switch beneath the chooser.
    EXPECT_EQ(effects, 1);
    // Waits so that a scene change begun by the play button would have time to show. The trace
    // check then catches one that has started but not yet changed the running screen.
    advance(1.5);
    EXPECT_EQ(runningScreen(), "Baby_Main_Screen");
    EXPECT_TRUE(traceEvents("transition").empty());
}

// The same key has two meanings: with no chooser it goes to the host, with one open it only closes
// it, and a single press must not do both.
TEST_F(TitleScreenTest, BackKeyLeavesToTheHostOrClosesTheChooser) {
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    at(1.0);
    back();
    frames(1);
    EXPECT_EQ(hostCallCount("getInstance"), 0) << "the back key is off for the first 2 s";

    at(2.1);
    back();
    frames(1);
    EXPECT_EQ(hostCallCount("getInstance"), 1);

    ASSERT_TRUE(hasPicture(s->languageButton)) << "Baby_multy.png not built";
    tapOn(s->languageButton);
    ASSERT_TRUE(isMultiLanguagePopupOpen);
    // Clearing the trace also sets the host call counts back to zero; otherwise the earlier
    // getInstance call would fail the check for none below.
    clearTrace();
    back();
    frames(1);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(hostCallCount("getInstance"), 0);
    // These two undo the hideMore and mainScreenFalse calls made when the chooser opens.
    EXPECT_EQ(hostCallCount("showMore"), 1);
    EXPECT_EQ(hostCallCount("mainScreenTrue"), 1);
    // The flag alone would not prove the popup is gone, so the tree is searched for a leftover
    // node.
    EXPECT_TRUE(findNodes([](wf::Node* n) { return std::string(n->kindName()) == "LanguageSelection"; }).empty());
}

TEST_F(TitleScreenTest, MonkeyPlaysOneRandomAnimationUntilTappedThenIdlesAgain) {
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->monkey && s->monkey->isLoaded()) << "manky.json not built";
    EXPECT_EQ(s->monkey->getCurrentAnimationName(1), "idle_EB");
    EXPECT_EQ(s->monkey->getScale(), 0.5f);
    ASSERT_NE(s->monkeyShadow, nullptr);
    EXPECT_EQ(s->monkeyShadow->getParent(), s->monkey);

    // Just past the tick at 5 s, while the move it starts is still playing.
    at(5.05);
    EXPECT_FALSE(s->monkeyReady) << "the first tick plays a random animation";
    // The move is random, so its name is read, not expected; the shadow must then show the very
    // same one.
    const std::string randomMove = s->monkey->getCurrentAnimationName(1);
    EXPECT_NE(randomMove, "idle_EB");
    EXPECT_EQ(s->monkeyShadow->getCurrentAnimationName(1), randomMove);

    // Long enough for the random move to end and for a tick at 10 s to have passed without
    // starting another.
    at(14.0);
    EXPECT_EQ(s->monkey->getCurrentAnimationName(1), "idle_EB") << "later ticks leave the idle loop alone";
    EXPECT_FALSE(s->monkeyReady);

    const double t = now();
    tapOn(s->monkey);
    int tapSounds = 0;
    // The tap picks one of four sounds at random; adding up all four shows that exactly one
    // played, whichever it was.
    for (int n = 1; n <= 4; ++n) tapSounds += effectsPlayed("Monkey_Tap_" + std::to_string(n) + ".mp3", t);
    EXPECT_EQ(tapSounds, 1);
    advance(2.5);
    EXPECT_TRUE(s->monkeyReady) << "2.5 s after the tap";
    EXPECT_EQ(s->monkey->getCurrentAnimationName(1), "idle_EB");
}

// A tap on the monkey shows its tap animation at once, whatever the monkey was doing: at
// any point of its breathing round, in a look round, during a jump. Cases: seconds after
// the title was built, and the move the monkey makes from 2.5 s on (nullptr: breathing, or
// at 5 s the random move the seed draws).
struct MonkeyTapCase {
    const char* name;
    double tapAt;
    const char* move;
};
// Without this the test library would print the parameter as raw bytes when a case fails.
void PrintTo(const MonkeyTapCase& c, std::ostream* out) { *out << c.name; }

class TitleMonkeyTapTest : public TitleScreenTest, public ::testing::WithParamInterface<MonkeyTapCase> {};

TEST_P(TitleMonkeyTapTest, TheTapAnimationStartsWithItsSound) {
    const MonkeyTapCase& c = GetParam();
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_TRUE(s && s->monkey && s->monkey->isLoaded() && s->monkeyShadow) << "manky.json not built";
    if (c.move) {
        at(2.5);
        for (wf::SkeletonAnimation* skeleton : {s->monkey, s->monkeyShadow}) {
            // Puts both skeletons into the move by hand, as the moves that come by themselves are
            // random. Setting replaces what is on track 1, and adding queues the idle loop behind
            // it, so breathing resumes if no tap comes.
            skeleton->setToSetupPose();
            skeleton->setAnimation(1, c.move, false);
            skeleton->addAnimation(1, "idle_EB", true);
        }
    }
    at(c.tapAt);
    // Only the case at 5.2 s gets here. It needs the random move to be running, or it would merely
    // repeat a tap during breathing.
    if (c.tapAt > 5.0) {
        ASSERT_NE(s->monkey->getCurrentAnimationName(1), "idle_EB") << "no random move at 5 s";
    }

    const double t = now();
    tapOn(s->monkey);
    int n = 0;
    // The sound tells which of the four taps was drawn, and the animation with the same number
    // must go with it: Monkey_Tap_3 needs Tap_3.
    for (int k = 1; k <= 4; ++k)
        if (effectsPlayed("Monkey_Tap_" + std::to_string(k) + ".mp3", t) > 0) n = k;
    ASSERT_NE(n, 0) << "no tap sound";
    const std::string tapAnimation = "Tap_" + std::to_string(n);
    // The shortest tap lasts 1.5 s at the monkey's speed: the child sees it all the while.
    for (int k = 0; k < 7; ++k) {
        // Seven looks 0.2 s apart, the first one frame after the tap and the last about 1.22 s
        // after it, still inside the shortest tap.
        EXPECT_EQ(s->monkey->getCurrentAnimationName(1), tapAnimation) << "at " << now() - t << " s";
        EXPECT_EQ(s->monkeyShadow->getCurrentAnimationName(1), tapAnimation) << "at " << now() - t << " s";
        advance(0.2);
    }
    // The loop ends about 1.42 s after the tap, so this waits some 1.18 s more to reach 2.6 s
    // exactly.
    advance(2.6 - (now() - t));
    EXPECT_EQ(s->monkey->getCurrentAnimationName(1), "idle_EB") << "back to breathing 2.5 s after the tap";
    EXPECT_TRUE(s->monkeyReady);
}

INSTANTIATE_TEST_SUITE_P(Moments, TitleMonkeyTapTest,
                         ::testing::Values(MonkeyTapCase{"EarlyInTheIdleRound", 2.6, nullptr},
                                           MonkeyTapCase{"MidIdleRound", 3.7, nullptr},
                                           MonkeyTapCase{"LateInTheIdleRound", 4.9, nullptr},
                                           MonkeyTapCase{"DuringTheFirstRandomMove", 5.2, nullptr},
                                           MonkeyTapCase{"DuringAJump", 2.6, "Jump"},
                                           MonkeyTapCase{"LateInAJump", 3.8, "Jump"},
                                           MonkeyTapCase{"DuringHappy", 2.9, "Happy"},
                                           MonkeyTapCase{"LookingRound", 3.0, "Looking_left_side_EB"}),
                         [](const ::testing::TestParamInfo<MonkeyTapCase>& info) { return info.param.name; });

// The dump is how outside tools find the monkey: its entry carries the box of the pose it
// shows, and a tap inside that box is a tap on the monkey.
TEST_F(TitleScreenTest, TheMonkeysDumpEntryCarriesTheBoxOfItsPose) {
    startAtTitle();
    Baby_Main_Screen* s = title();
    ASSERT_TRUE(s && s->monkey && s->monkey->isLoaded()) << "manky.json not built";
    at(2.1);
    nlohmann::json entry;
    // Held in a std::function so that it can call itself by name while walking the children.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
        // The monkey's shadow is a SkeletonAnimation too, so the kind alone is not enough and the
        // position settles it. The match is copied, as the dump is gone after the call.
        if (node["kind"] == "SkeletonAnimation" && node["pos"] == nlohmann::json::array({826.0, 172.0})) entry = node;
        for (const auto& child : node["children"]) find(child);
    };
    find(dump()["tree"]);
    ASSERT_FALSE(entry.is_null()) << "no monkey at (826, 172) in the dump";
    // The box lists the lower left corner first, then width and height.
    const float x = entry["box"][0], y = entry["box"][1], w = entry["box"][2], h = entry["box"][3];
    EXPECT_GT(w, 100.0f);
    EXPECT_GT(h, 150.0f);
    const wf::Rect box = s->monkey->getBoundingBox(); // the screen lies at the origin: world = parent
    EXPECT_NEAR(x, box.origin.x, 0.5f);
    EXPECT_NEAR(y, box.origin.y, 0.5f);
    EXPECT_NEAR(w, box.size.width, 0.5f);
    EXPECT_NEAR(h, box.size.height, 0.5f);

    const double t = now();
    // Aimed with the dump's numbers alone, as an outside tool would do it.
    tap(x + w / 2, y + h / 2);
    frames(2);
    int tapSounds = 0;
    for (int n = 1; n <= 4; ++n) tapSounds += effectsPlayed("Monkey_Tap_" + std::to_string(n) + ".mp3", t);
    EXPECT_EQ(tapSounds, 1) << "a tap in the middle of the dumped box is a tap on the monkey";
}

} // namespace
