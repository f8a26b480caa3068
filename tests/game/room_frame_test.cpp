// The frame the three rooms share: what the creation sequence builds, the
// backgrounds by room and task, the input gates, the first and last task's
// buttons, the monkey's looks, the hand rule, the hint pops, and the back key.

#include <cmath>
#include <set>
#include <typeindex>

#include "engine/base/random.h"
#include "engine/canvas/render_texture.h"
#include "engine/skeleton/skeleton.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/effects/particle_setup.h"
#include "game/rooms/phase1_book_shelf.h"
#include "tests/game/room_fixture.h"

namespace {

using wftest::RecordingHostBridge;
using wftest::RoomTest;

// Adds nothing to RoomTest but a suite name of its own; HintPopTest below starts from the same
// base with its own setup.
class RoomFrameTest : public RoomTest {};

TEST_F(RoomFrameTest, CreationBuildsTheLayersAboveTheTask) {
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // Cleared before each opening, so the check on WhichLevel below passes only if opening the
        // room sets it.
        WhichLevel = 0;
        RoomFrame* room = openBareRoom(r, 2);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(WhichLevel, r);
        EXPECT_EQ(runningScreen(), "Phase" + std::to_string(r));
        ASSERT_NE(room->particleLayer, nullptr);
        EXPECT_EQ(room->particleLayer->getLocalZOrder(), 10000);
        ASSERT_NE(room->panel, nullptr);
        EXPECT_EQ(room->panel->getLocalZOrder(), 1000000);
        ASSERT_NE(room->hand, nullptr);
        EXPECT_EQ(room->hand->getLocalZOrder(), 10000);
        EXPECT_FALSE(room->hand->isVisible());
        // The parking place lies far outside the 1024 x 768 room. The hand-rule test expects the
        // hand back at this same point once the demonstration is over.
        EXPECT_EQ(room->hand->getPosition(), wf::Vec2(10000, 10000));
        ASSERT_NE(room->monkey, nullptr);
        EXPECT_FALSE(room->monkey->isVisible());
        EXPECT_EQ(room->monkey->getLocalZOrder(), 1000000);
        EXPECT_EQ(room->monkey->getPosition(), wf::Vec2(512, 20));
        ASSERT_NE(room->monkeyShadow, nullptr);
        EXPECT_EQ(room->monkeyShadow->getParent(), room->monkey);
        EXPECT_EQ(room->monkeyShadow->getLocalZOrder(), -1);
        const RecordingHostBridge::Call view{"sendScreen", "Wumblefold_Phase" + std::to_string(r)};
        // The call is looked for anywhere in the record, so neither its place nor how often it was
        // made is checked.
        EXPECT_NE(std::find(hostCalls.begin(), hostCalls.end(), view), hostCalls.end());
    }
}

TEST_F(RoomFrameTest, BackgroundFollowsRoomAndTask) {
    struct Case {
        int room, task;
        bool tallPhone;
        const char* file; // "" = no frame background
    };
    // Each row is a room, a task, the phone's shape and the picture expected. Room 1 task 4 is the
    // one row without a frame background, and room 3 task 9 must give the same picture as room 3
    // task 4.
    const Case cases[] = {
        {1, 1, false, "Phase1_1_backGround.png"},
        {1, 3, true, "Phase1_3_backGround_I5.png"},
        {1, 4, false, ""},
        {2, 2, false, "Phase2_2_Background.png"},
        {2, 4, false, "Phase2_MainView_Background.png"},
        {2, 4, true, "Phase2_MainView_Background_I5.png"},
        {3, 4, false, "Phase3_4_Background.png"},
        {3, 9, false, "Phase3_4_Background.png"}, // any other task is task 4
        {3, 1, true, "Phase3_1_Background_I5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + "/" + std::to_string(c.task));
        isIphone5 = c.tallPhone;
        // Both globals are set before the room is opened and for every row, so the inset of a
        // tall-phone row does not carry over into the next one.
        I5_Width = c.tallPhone ? 44 : 0;
        RoomFrame* room = openRoom(c.room, c.task);
        ASSERT_NE(room, nullptr);
        // Looks at the first character because comparing a const char* with "" would compare
        // addresses, not text.
        if (*c.file == '\0') {
            EXPECT_EQ(room->background, nullptr);
        } else {
            ASSERT_NE(room->background, nullptr);
            EXPECT_EQ(room->background->getFileName(), c.file);
            // The same on both phones, because this is a position within the room. With the inset
            // the room itself stands at x = 44, which puts the picture's centre at 512 + 44 = 556
            // in the room's parent.
            EXPECT_EQ(room->background->getPosition(), wf::Vec2(512, 384));
        }
        // The whole room moves right by the inset on a tall phone.
        EXPECT_EQ(room->getPositionX(), c.tallPhone ? 44.0f : 0.0f);
    }
}

// Each gate is checked 0.05 s before and after its time, three frames at 60 a second, so a timer
// that is only slightly off fails. advanceTo counts from the opening of the current room, which is
// why the same times serve all three.
TEST_F(RoomFrameTest, TouchOnAfterTwoSecondsBackKeyAfterOneAndAHalf) {
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        RoomFrame* room = openRoom(r, 1);
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(room->isTouchEnabled());
        EXPECT_FALSE(room->isBackKeyEnabled());
        advanceTo(1.45);
        EXPECT_FALSE(room->isBackKeyEnabled());
        advanceTo(1.55);
        EXPECT_TRUE(room->isBackKeyEnabled());
        advanceTo(1.95);
        EXPECT_FALSE(room->isTouchEnabled());
        advanceTo(2.05);
        EXPECT_TRUE(room->isTouchEnabled());
    }
}

TEST_F(RoomFrameTest, EarlyTouchAndEarlyBackKeyHaveNoEffect) {
    // The cast gives null if another class was built for room 1 task 1, and the assertion then
    // ends the test before any member is used.
    BookShelfTask* study = dynamic_cast<BookShelfTask*>(openRoom(1, 1));
    ASSERT_NE(study, nullptr);
    advanceTo(1.6); // the books have grown; touch is still off
    const wf::Vec2 book = study->bottomBooks[1]->getPosition();
    down(book.x, book.y);
    frames(1);
    // 0 means that no book is held; the books count from 1.
    EXPECT_EQ(study->selectedItem, 0);
    up(book.x, book.y);
    frames(1);

    // A second room is needed because the first is already past 1.5 s, where its back key is live.
    RoomFrame* fresh = openRoom(1, 1);
    advanceTo(1.3);
    back();
    frames(2);
    EXPECT_EQ(room(), fresh) << "a back key in the first 1.5 s is not delivered";
    // Leaving goes through a fade of 1 s, so two frames after the key the old room could still be
    // running. The empty trace shows that no fade has begun either.
    EXPECT_TRUE(traceEvents("transition").empty());
}

TEST_F(RoomFrameTest, FirstTaskHasNoPrevLastTaskNoNext) {
    for (int r = 1; r <= 3; ++r) {
        for (int task = 1; task <= 4; ++task) {
            SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(task));
            RoomFrame* room = openRoom(r, task);
            ASSERT_NE(room, nullptr);
            SettingPanal* panel = room->panel;
            EXPECT_EQ(panel->prevMenu->isVisible(), task != 1);
            // Size is checked beside visibility because a removed button is held at scale 0, which
            // has to outlast a later showing of the panel.
            EXPECT_EQ(panel->prevMenu->getScale(), task != 1 ? 1.0f : 0.0f);
            EXPECT_EQ(panel->nextMenu->isVisible(), task != 4);
            EXPECT_EQ(panel->nextMenu->getScale(), task != 4 ? 1.0f : 0.0f);
            // Showing the panel again does not bring a removed button back to a size.
            panel->showSettingPanal();
            // Only the size of Prev is checked after the second showing, not whether the button is
            // visible again.
            EXPECT_EQ(panel->prevMenu->getScale(), task != 1 ? 1.0f : 0.0f);
        }
    }
}

TEST_F(RoomFrameTest, MonkeyNeverLooksAboutBeforeTheCompletion) {
    RoomFrame* room = openBareRoom(2, 1);
    ASSERT_NE(room, nullptr);
    // Six of the 6 s ticks fall in this time (6, 12, ... 36 s), and none may start a look. The
    // value also fixes where the ticks fall after the completion, which the last check of this
    // test depends on.
    advanceTo(40.0);
    EXPECT_FALSE(room->monkeyIdle);
    EXPECT_FALSE(room->monkey->isVisible());
    EXPECT_EQ(effectsPlayed("Monkey_Looking_right_side_EB.mp3"), 0);
    ASSERT_TRUE(room->monkey->isLoaded()) << "Level_Monkey.json not built";
    EXPECT_EQ(room->monkey->getCurrentAnimationName(1), "Idle");

    // After the completion: the cheer, idle 3 s later, then a look at the next 6 s tick.
    const double done = now();
    room->runCompletion(1);
    EXPECT_TRUE(room->monkey->isVisible());
    EXPECT_FALSE(room->monkeyIdle);
    EXPECT_TRUE(Level2_Sub_Level_Finished[1]);
    EXPECT_EQ(room->monkey->getCurrentAnimationName(1), "Tap_1");
    // 2.9 s and then 0.2 s more put one check on each side of the 3 s at which the cheer gives way
    // to idle.
    advance(2.9);
    EXPECT_FALSE(room->monkeyIdle);
    advance(0.2);
    EXPECT_TRUE(room->monkeyIdle);
    // The 6 s ticks keep their rhythm from the room's creation: one falls within the next 6 s.
    advance(6.1);
    EXPECT_GT(now() - done, 9.0);
    // Counted from the room's opening: completion at 40 s, idle at 43 s, so the tick at 42 s finds
    // the monkey busy and the one at 48 s starts the look. This check comes at about 49.2 s,
    // before the look ends at 50 s. Moving the completion can put the check after the end of a
    // look, where monkeyIdle is true again.
    EXPECT_FALSE(room->monkeyIdle) << "a look started and the monkey is not idle until 2 s later";
}

TEST_F(RoomFrameTest, RandomLookPlaysItsSoundOnlyLookingSideways) {
    RoomFrame* room = openBareRoom(2, 1);
    ASSERT_NE(room, nullptr);
    // Each draw r = random & 3 picks one look; Right (1) and Left (3) are heard.
    int sideways = 0, looks = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        wf::seedRandom(seed);
        const uint32_t r = wf::random32() & 3;
        // Seeding again with the same value makes the look draw the very number just read into r.
        // A random draw added to char_Idle_Anim would come in between and break the forecast.
        wf::seedRandom(seed);
        // Needed before each look, since the previous one left the monkey busy and a busy monkey
        // ignores the tick.
        room->char_Idle_Anim();
        const double t = now();
        room->char_Random_Anim();
        EXPECT_FALSE(room->monkeyIdle);
        EXPECT_EQ(effectsPlayed("Monkey_Looking_right_side_EB.mp3", t), (r & 1) ? 1 : 0) << "r = " << r;
        sideways += (r & 1) ? 1 : 0;
        ++looks;
        // Moves the clock on, so that a sound played for this seed lies before the next seed's
        // start time and is not counted again.
        frames(1);
    }
    // These two checks make sure that the 24 seeds gave both heard and silent looks; with one kind
    // only, the loop would have proved half the rule.
    EXPECT_GT(sideways, 0);
    EXPECT_LT(sideways, looks);
    // A tick while the monkey is not idle changes nothing.
    const double t = now();
    room->char_Random_Anim();
    EXPECT_TRUE(effectsSince(t).empty());
}

TEST_F(RoomFrameTest, HandRuleShowsTheDemonstrationOnlyBeforeTheFirstSuccess) {
    struct Case {
        int doneCount, threshold;
        bool shownAgain;
    };
    // The demonstration is shown while doneCount is below the threshold: 4 of 5 still shows it, 5
    // of 5 does not.
    const Case cases[] = {{0, 1, true}, {1, 1, false}, {3, 1, false}, {4, 5, true}, {5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.doneCount) + " of " + std::to_string(c.threshold));
        RoomFrame* room = openRoom(1, 1);
        advanceTo(2.0);
        // Hidden by force, so a visible hand afterwards must be the work of handRule. A hidden
        // hand proves nothing by itself, which is why those rows also check that its actions have
        // stopped and that it is parked.
        room->hand->setVisible(false);
        room->doneCount = c.doneCount;
        room->handRule(c.threshold);
        EXPECT_EQ(room->hand->isVisible(), c.shownAgain);
        if (!c.shownAgain) {
            EXPECT_EQ(room->hand->getNumberOfRunningActions(), 0);
            EXPECT_EQ(room->hand->getPosition(), wf::Vec2(10000, 10000));
        } else {
            EXPECT_GT(room->hand->getNumberOfRunningActions(), 0) << "the demonstration goes on";
        }
    }
}

// Hint pops over five plain nodes of the room: which item pops on each tick.
class HintPopTest : public RoomTest {
protected:
    // Wires the room's hint-pop code to plain nodes through callbacks that read this fixture. A
    // test sets the situation in two places: done answers whether one item is still to do, and
    // room->doneCount is the number the room goes by.
    void SetUp() override {
        RoomTest::SetUp();
        room = openBareRoom(2, 1);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests below use
        // room without checking it.
        ASSERT_NE(room, nullptr);
        for (int k = 1; k <= 5; ++k) {
            items[k] = wf::Node::create();
            room->addChild(items[k]);
        }
        hint.count = 5;
        // Maps the random number to 1..5, the range of the item indexes: 7 % 5 + 1 = 3.
        hint.draw = [] { return static_cast<int>(wf::random32() % 5) + 1; };
        hint.item = [this](int k) { return items[k]; };
        hint.stillToDo = [this](int k) { return !done.count(k); };
        hint.complete = [this] { ++completions; };
    }
    // Runs one tick; returns the item that popped (0 for none).
    int tick() {
        // A popping item is recognised by its running action. That works because the nodes run no
        // other actions and the previous pop has ended by the time of the next tick.
        room->hintPop(hint);
        int popped = 0;
        for (int k = 1; k <= 5; ++k)
            if (items[k]->getNumberOfRunningActions() > 0) popped = k;
        // 13 frames are about 0.217 s. With fewer, the old pop could still be running at the next
        // tick and be taken for a new one.
        frames(13); // the pop lasts 0.2 s
        return popped;
    }
    RoomFrame* room = nullptr;
    // Indexed 1 to 5 like the draw; slot 0 stays null.
    wf::Node* items[6] = {};
    // Not tied to room->doneCount: a test sets both, and one test lets them disagree on purpose.
    std::set<int> done;
    RoomFrame::HintItems hint;
    int completions = 0;
};

TEST_F(HintPopTest, WithTwoLeftEveryTickPopsOneStillToDo) {
    done = {1, 3, 4};
    room->doneCount = 3;
    // One draw hits item 2 or 5 with a chance of only 2 in 5, so 30 pops in a row show that a miss
    // is drawn again while 3 of 5 are done.
    for (int i = 0; i < 30; ++i) {
        const int popped = tick();
        EXPECT_TRUE(popped == 2 || popped == 5) << popped;
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(HintPopTest, WithOneLeftATickMayPassButPopsOnlyThatItem) {
    done = {1, 2, 3, 5};
    room->doneCount = 4;
    int pops = 0, quiet = 0;
    // With 4 of 5 done a miss is no longer drawn again. A tick then pops with a chance of 1 in 5,
    // about 8 times in 40, so both outcomes should turn up.
    for (int i = 0; i < 40; ++i) {
        const int popped = tick();
        EXPECT_TRUE(popped == 0 || popped == 4) << popped;
        (popped == 4 ? pops : quiet) += 1;
    }
    EXPECT_GT(pops, 0);
    EXPECT_GT(quiet, 0) << "a draw that misses the last item lets the tick pass";
}

TEST_F(HintPopTest, PopSwellsAboutTheCurrentScaleAndComesBack) {
    items[2]->setScale(0.5f, 0.8f);
    RoomFrame::pop(items[2]);
    float peakX = 0, peakY = 0;
    // Looks at the scale after every frame to catch the peak; 14 frames outlast the 0.2 s pop, so
    // the loop ends with the item at rest.
    for (int f = 0; f < 14; ++f) {
        frames(1);
        peakX = std::max(peakX, items[2]->getScaleX());
        peakY = std::max(peakY, items[2]->getScaleY());
    }
    // The swell adds 0.1 to each axis and does not multiply: 0.5 becomes 0.6 and 0.8 becomes 0.9,
    // whereas a factor of 1.2 would take the second to 0.96.
    EXPECT_NEAR(peakX, 0.6f, 1e-4);
    EXPECT_NEAR(peakY, 0.9f, 1e-4);
    // Compared exactly, because an item may pop many times and even a small remainder would add
    // up.
    EXPECT_EQ(items[2]->getScaleX(), 0.5f);
    EXPECT_EQ(items[2]->getScaleY(), 0.8f);
}

TEST_F(HintPopTest, ATickNeverHangsWhenNoItemPassesTheTasksTest) {
    // Items in flight fail a task's home test for a moment while doneCount
    // still counts them as to do: the tick must pass, not spin.
    done = {1, 2, 3, 4, 5};
    room->doneCount = 0;
    EXPECT_EQ(tick(), 0);
    // The completion goes by doneCount, which is 0 here, and not by the fact that no item passes
    // stillToDo.
    EXPECT_EQ(completions, 0);
}

TEST_F(HintPopTest, TicksComeEveryThreeSecondsAndOnceMoreASecondAfterTheLastItem) {
    std::vector<double> ticks;
    auto tickNow = [this, &ticks] { ticks.push_back(now()); };
    const double start = now();
    room->scheduleHintPops("test_Random_Effect", tickNow);
    // Covers the ticks at 3, 6 and 9 s, with 0.1 s to spare for timers that fire on the next
    // frame.
    advance(9.1);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_NEAR(ticks[0] - start, 3.0, 1.5 / 60);
    EXPECT_NEAR(ticks[2] - ticks[1], 3.0, 1.5 / 60);
    const double last = now();
    room->finishHintPops("test_Random_Effect", tickNow);
    // Long enough for the old rhythm to show itself: its next tick would come at 12 s, about 2.9 s
    // from here, and would make the count 5.
    advance(5.0);
    ASSERT_EQ(ticks.size(), 4u) << "one tick after the last item, then none";
    EXPECT_NEAR(ticks[3] - last, 1.0, 1.5 / 60);
}

TEST_F(HintPopTest, ARedrawLimitOfItsOwnKeepsDrawingOrLetsATickPass) {
    // Drawn again while fewer than 9 are done (more than the count): with one left, every tick pops it.
    hint.redrawBelow = 9;
    done = {1, 2, 3, 5};
    room->doneCount = 4;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tick(), 4);
    // Drawn again only while fewer than 3 are done: with 3 done and two left, a tick may pass.
    hint.redrawBelow = 3;
    done = {1, 2, 3};
    // 3 is not below the limit of 3, so each tick has a single draw, which misses items 4 and 5
    // with a chance of 3 in 5.
    room->doneCount = 3;
    int quiet = 0;
    for (int i = 0; i < 30; ++i) {
        const int popped = tick();
        EXPECT_TRUE(popped == 0 || popped == 4 || popped == 5) << popped;
        quiet += popped == 0 ? 1 : 0;
    }
    EXPECT_GT(quiet, 0);
}

TEST_F(HintPopTest, AllDoneRunsTheCompletionInsteadOfAPop) {
    done = {1, 2, 3, 4, 5};
    room->doneCount = 5;
    // doneCount has reached hint.count, so the tick calls complete and leaves every item at rest.
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(RoomFrameTest, CompletionSignalsTheWayOnAndCelebrates) {
    struct Case {
        int room, task;
        float delay;
    };
    for (const Case& c : {Case{1, 1, 1.0f}, Case{3, 3, 0.0f}, Case{2, 4, 0.0f}}) {
        SCOPED_TRACE(c.task);
        RoomFrame* room = openBareRoom(c.room, c.task);
        advanceTo(2.5);
        const double t = now();
        room->runCompletion(c.task, c.delay);
        // The flag has to be set by the call itself, before any delay has passed; the sound is
        // looked for only after the delay and 0.05 s more.
        EXPECT_TRUE(room->completionFlags()[c.task]);
        advance(c.delay + 0.05);
        const auto burst = effectsSince(t);
        EXPECT_EQ(std::count(burst.begin(), burst.end(), "level finish particle.mp3"), 1);
        // Tasks 1 to 3 have a next task to point to. Task 4 has no Next button, so the way on is
        // the Menu button in the opened column.
        if (c.task <= 3) {
            EXPECT_GT(room->panel->nextItem->getNumberOfRunningActions(), 0) << "Next pulses";
            EXPECT_EQ(room->panel->settingState, 1);
        } else {
            EXPECT_EQ(room->panel->settingState, 2) << "the column folds out";
            EXPECT_GT(room->panel->menuItem->getNumberOfRunningActions(), 0) << "Menu pulses";
        }
    }
}

// A hint tick with everything done calls the completion, and finishHintPops lets one more tick
// come after the last item. runCompletion can therefore be reached twice and has to ignore the
// second call.
TEST_F(RoomFrameTest, ACompletionRunsOnceForItsTask) {
    RoomFrame* room = openBareRoom(2, 2);
    ASSERT_NE(room, nullptr);
    advanceTo(2.5);
    room->runCompletion(2);
    room->runCompletion(2); // a hint-pop tick that was not stopped
    EXPECT_TRUE(room->completionRan());
    EXPECT_EQ(room->panel->nextItem->getNumberOfRunningActions(), 1) << "one Next pulse, not two stacked";
}

TEST_F(RoomFrameTest, AnyOtherSubLevelOpensTaskFourForItsBuilderAndItsBranchesAlike) {
    // Indexed by room number, hence the null in front.
    bool* flags[] = {nullptr, Level1_Sub_Level_Finished, Level2_Sub_Level_Finished, Level3_Sub_Level_Finished};
    for (int r = 1; r <= 3; ++r) {
        RoomFrame* four = openRoom(r, 4);
        ASSERT_NE(four, nullptr);
        // Kept as a type_index because the room is replaced by the next openRoom, after which four
        // must not be used. Since typeid is applied to the object, it gives the class actually
        // built, not RoomFrame.
        const std::type_index taskFour(typeid(*four));
        for (int sub : {0, 5, -2}) {
            SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(sub));
            // Set first, so that finding it false afterwards shows that the build cleared it.
            flags[r][4] = true;
            RoomFrame* room = openRoom(r, sub);
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(RoomFrame::currentTask(), 4);
            EXPECT_EQ(std::type_index(typeid(*room)), taskFour) << "the class that builds and plays task 4";
            EXPECT_FALSE(flags[r][4]) << "task 4's flag cleared at build";
            EXPECT_EQ(room->panel->nextMenu->getScale(), 0.0f) << "the last task has no Next";
        }
    }
}

TEST_F(RoomFrameTest, TouchesAreTakenInTheRoomsOwnCoordinatesOfASqueezedView) {
    // Set before the room is opened, because the room takes its scale from it.
    ScalePixels = 80.0f; // the host squeezed the view to 80 % about its top edge
    BookShelfTask* study = dynamic_cast<BookShelfTask*>(openRoom(1, 1));
    ASSERT_NE(study, nullptr);
    EXPECT_FLOAT_EQ(study->getScaleY(), 0.8f);
    advanceTo(2.1);
    // Book 4 sits low on the screen; squeezed, its picture is drawn well above its design point.
    const wf::Vec2 seen = study->convertToWorldSpace(study->bottomBooks[4]->getPosition());
    // The squeeze lifts a point by 0.2 * (768 - y), so more than 50 units means that the book lies
    // below y = 518. Were the two points close together, a touch read in screen coordinates could
    // still hit the book and the test would prove nothing.
    ASSERT_GT(std::abs(seen.y - study->bottomBooks[4]->getPositionY()), 50.0f);
    down(seen.x, seen.y);
    frames(1);
    EXPECT_EQ(study->selectedItem, 4);
    // The room has turned the screen point back into its own coordinates; 0.01 allows for float
    // rounding on the way there and back.
    EXPECT_NEAR(study->touchPoint.x, study->bottomBooks[4]->getPositionX(), 0.01f);
    EXPECT_NEAR(study->touchPoint.y, study->bottomBooks[4]->getPositionY(), 0.01f);
}

TEST_F(RoomFrameTest, CanvasShowsWhatIsDrawnWhereItLiesInTheRoomSqueezedOrShifted) {
    struct Case {
        float squeeze;
        bool tallPhone;
    };
    for (const Case& c : {Case{100, false}, Case{80, false}, Case{100, true}, Case{-80, true}}) {
        SCOPED_TRACE(std::to_string(c.squeeze) + (c.tallPhone ? " tall" : ""));
        ScalePixels = c.squeeze;
        isIphone5 = c.tallPhone;
        I5_Width = c.tallPhone ? 44 : 0;
        RoomFrame* room = openBareRoom(2, 1);
        ASSERT_NE(room, nullptr);
        advanceTo(0.6); // past the squeeze's start
        wf::RenderTexture* canvas = room->addCanvas(1024, 768, {512, 384}, 5);
        ASSERT_NE(canvas, nullptr);
        // A magenta stamp at a room point, drawn only into the canvas (as the floor's dirt is).
        wf::Image stamp;
        stamp.width = stamp.height = 24;
        stamp.pixels.assign(24 * 24 * 4, 255);
        // Clears every fourth byte starting from the second, the green of each RGBA pixel, and
        // leaves 255, 0, 255, 255.
        for (size_t i = 1; i < stamp.pixels.size(); i += 4) stamp.pixels[i] = 0;
        wf::Sprite* brush = wf::Sprite::createWithTexture(wf::Texture::create(std::move(stamp)));
        brush->setPosition(300, 200);
        room->addChild(brush);
        canvas->drawNode(brush);
        // Hidden only after it has been drawn into the canvas. From here on, magenta in the
        // screenshot can come from the canvas alone and not from the brush itself.
        brush->setVisible(false);

        auto bytes = wf::Files::readBytes(shot(std::string("room_canvas_") + (c.tallPhone ? "tall_" : "") +
                                               std::to_string(static_cast<int>(c.squeeze))));
        ASSERT_TRUE(bytes);
        const wf::Image picture = wf::Image::decode(*bytes);
        ASSERT_FALSE(picture.empty());
        auto magentaAt = [&](wf::Vec2 p) {
            // World y runs upwards and image rows run downwards, so y is flipped: y = 200 is row
            // 568 of a picture 768 high. The factors allow for screenshots of another size.
            const uint8_t* px = picture.at(int(p.x * picture.width / 1024), int((768 - p.y) * picture.height / 768));
            return px[0] > 240 && px[1] < 15 && px[2] > 240;
        };
        // Where the room shows its point (300, 200), squeezed once and shifted once.
        const wf::Vec2 seen = room->convertToWorldSpace({300, 200});
        EXPECT_TRUE(magentaAt(seen)) << seen.x << ", " << seen.y;
        if (c.squeeze != 100) {
            // Not where a second squeeze would have put it.
            const wf::Vec2 twice = room->convertToWorldSpace(room->convertToWorldSpace({300, 200}));
            // At 80 % the stamp's centre shows at y = 768 - 0.8 * 568 = 313.6, and a second
            // squeeze would put it near 404.5. The stamp reaches 12 units from its centre at most,
            // so the two places cannot overlap.
            EXPECT_FALSE(magentaAt(twice)) << twice.x << ", " << twice.y;
        }
        if (c.tallPhone) {
            // 44 units are more than the stamp's half width of 12, so a correctly placed stamp
            // does not reach this point.
            const wf::Vec2 twice = seen + wf::Vec2(44, 0);
            EXPECT_FALSE(magentaAt(twice)) << "shifted twice";
        }
    }
}

TEST_F(RoomFrameTest, BackKeyTakesTouchAwayAtOnceEvenWithinItsOwnFrame) {
    BookShelfTask* study = dynamic_cast<BookShelfTask*>(openRoom(1, 1));
    ASSERT_NE(study, nullptr);
    advanceTo(2.2);
    press(study->bottomBooks[1]->getPosition());
    ASSERT_EQ(study->selectedItem, 1);
    // The back key and a move onto a free slot of the book's kind, delivered in one frame.
    back();
    move(study->shelfSlots[2].x, study->shelfSlots[2].y);
    // The first frame since the back key: both events were already sent, so touch must be shut off
    // by the key itself and not by a later step.
    frames(1);
    EXPECT_EQ(study->doneCount, 0) << "the move came after the back key: nothing is shelved";
    EXPECT_FALSE(study->shelfBooks[2]->isVisible());
}

TEST_F(RoomFrameTest, BackKeyMidDragLeavesAtOnceWithNothingFollowing) {
    BookShelfTask* room = dynamic_cast<BookShelfTask*>(openRoom(1, 1));
    ASSERT_NE(room, nullptr);
    advanceTo(2.2);
    const wf::Vec2 book = room->bottomBooks[1]->getPosition();
    const wf::Vec2 slot = room->shelfSlots[2];
    down(book.x, book.y);
    frames(1);
    ASSERT_EQ(room->selectedItem, 1);
    move(book.x + 20, book.y + 20);
    frames(1);

    const double pressed = now();
    back();
    frames(1);
    // The finger goes on to a free slot of its kind and lifts there.
    move(slot.x, slot.y);
    frames(1);
    up(slot.x, slot.y);
    frames(1);
    EXPECT_EQ(room->doneCount, 0) << "no placement";
    EXPECT_FALSE(room->shelfBooks[2]->isVisible());
    // A placement would pause the input and leave this timer to switch touch on again during the
    // fade.
    EXPECT_FALSE(room->isScheduled("setTouchOn")) << "no input pause timer";
    EXPECT_FALSE(room->isScheduled("char_Random_Anim"));
    auto calls = audioCallsSince(pressed);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "stopAllEffects");
    // rfind with position 0 matches only at the start of the text, so this says that no call since
    // the key press begins with playEffect.
    for (const auto& call : calls) EXPECT_EQ(call.rfind("playEffect", 0), std::string::npos) << call;
    const RecordingHostBridge::Call hide{"hideMore", ""};
    EXPECT_NE(std::find(hostCalls.begin(), hostCalls.end(), hide), hostCalls.end());
    auto fades = traceEvents("transition");
    // One fade only: the move and the lift after the key must not start another.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0]["name"], "LevelScreen");
    EXPECT_EQ(fades[0]["duration"].get<double>(), 1.0);
    // The fade takes 1 s; the rest of the 1.2 s is a margin for whole frames.
    EXPECT_TRUE(waitFor("LevelScreen", 1.2));
}

} // namespace
