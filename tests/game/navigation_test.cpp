// Moving between the four tasks of a room with Next and Prev, and what the
// panel does when a task is finished (Next pulses, or the column opens on a
// pulsing Menu after the last task).

#include <algorithm>

#include "game/rooms/phase1_book_shelf.h"
#include "tests/game/room_fixture.h"

namespace {

// Checks the moves between a room's tasks and what the settings panel does once a task is
// finished. The tests press the panel's menus or call the panel directly, then read the globals,
// the trace and the nodes. Sub_Level changes at the press itself, while the new scene takes over
// only later. Every completed move builds a new room, so callers go on with the pointer that
// navigateWith returns and drop the old one.
class NavigationTest : public wftest::RoomTest {
protected:
    // Presses `menu` and runs until the room it opens has taken over.
    RoomFrame* navigateWith(wf::Menu* menu) {
        const size_t scenes = traceEvents("scene").size();
        press(menu);
        // Waits for one more "scene" event than before the press, at most 180 frames or 3 s. If
        // the press had no effect the loop still ends and the old room is returned, which the
        // caller's comparison with the previous pointer reveals.
        for (int i = 0; i < 3 * 60 && traceEvents("scene").size() == scenes; ++i) frames(1);
        return room();
    }
    // Smallest and largest scale of `node` over `seconds`.
    std::pair<float, float> swing(wf::Node* node, double seconds) {
        float lo = node->getScale(), hi = lo;
        // The scale is sampled once per frame and the starting value counts too, so the run must
        // be long enough to take in a full pulse.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            frames(1);
            lo = std::min(lo, node->getScale());
            hi = std::max(hi, node->getScale());
        }
        return {lo, hi};
    }
};

TEST_F(NavigationTest, NextAndPrevWalkThroughTheFourTasksOfEachRoom) {
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        RoomFrame* room = openRoom(r, 1);
        ASSERT_NE(room, nullptr);
        for (int task = 2; task <= 4; ++task) {
            RoomFrame* next = navigateWith(room->panel->nextMenu);
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, room) << "a fresh scene of the room";
            EXPECT_EQ(Sub_Level, task);
            EXPECT_EQ(WhichLevel, r);
            EXPECT_EQ(traceEvents("scene").back()["name"], "Phase" + std::to_string(r));
            EXPECT_EQ(traceEvents("transition").back()["duration"].get<double>(), 1.5);
            room = next;
        }
        EXPECT_FALSE(room->panel->nextMenu->isVisible()) << "the last task has no Next";
        // The room now shows task 4, so three presses of Prev pass through 3 and 2 to 1.
        for (int task = 3; task >= 1; --task) {
            room = navigateWith(room->panel->prevMenu);
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(Sub_Level, task);
        }
        // Prev is taken away by a scale of 0, whereas Next is made invisible, so the two ends of
        // the walk need different checks.
        EXPECT_EQ(room->panel->prevMenu->getScale(), 0.0f) << "the first task has no Prev";
        // A tap where Prev would be does nothing.
        const size_t fades = traceEvents("transition").size();
        press(room->panel->prevMenu);
        advance(0.5);
        EXPECT_EQ(traceEvents("transition").size(), fades);
        EXPECT_EQ(Sub_Level, 1);
    }
}

TEST_F(NavigationTest, NextCutsThePromptAndLeavesNothingPressableBehind) {
    BookShelfTask* room = dynamic_cast<BookShelfTask*>(openRoom(1, 1));
    ASSERT_NE(room, nullptr);
    advanceTo(2.5); // the task's spoken prompt is under way
    const double t = now();
    press(room->panel->nextMenu);
    // The old room is inspected right after the press, while the fade has only begun. Its pointers
    // are good only as long as that scene lives, so no long advance may come before these checks.
    EXPECT_FALSE(Level1_Sub_Level_Finished[1]) << "a skipped task stays unfinished";
    EXPECT_EQ(Sub_Level, 2);
    EXPECT_FALSE(room->panel->nextMenu->isEnabled());
    EXPECT_FALSE(room->panel->prevMenu->isTouchEnabled());
    EXPECT_FALSE(room->isTouchEnabled());
    EXPECT_FALSE(room->isBackKeyEnabled());
    EXPECT_FALSE(room->isScheduled("char_Random_Anim"));
    const auto calls = audioCallsSince(t);
    const auto stop = std::find(calls.begin(), calls.end(), "stopAllEffects");
    ASSERT_NE(stop, calls.end());
    // Makes sure that a call follows the stop before the next line reads it.
    ASSERT_NE(stop + 1, calls.end());
    // The click must come after the stop; played before it, the click would be silenced along with
    // the prompt.
    EXPECT_EQ(*(stop + 1), "playEffect Other button.mp3");
    // A second press during the fade cannot start a second navigation.
    press(room->panel->nextMenu);
    EXPECT_EQ(Sub_Level, 2);
    EXPECT_EQ(traceEvents("transition").size(), 1u);
}

TEST_F(NavigationTest, FinishedTaskPulsesNextOnEveryScreenClass) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        // Set before the room is opened, so that the room is built for this screen class.
        isIphone = phone;
        RoomFrame* room = openBareRoom(2, 2);
        room->panel->scaleOutNext();
        auto [lo, hi] = swing(room->panel->nextItem, 2.0);
        // The same range holds for both screen classes, unlike the pulse of Menu, which runs from
        // 1.1 to 1.3 on a phone.
        EXPECT_NEAR(lo, 1.0f, 1e-3);
        EXPECT_NEAR(hi, 1.2f, 1e-3);
    }
}

TEST_F(NavigationTest, LastTaskFinishedOpensTheColumnSilentlyAndPulsesMenu) {
    struct Case {
        bool phone;
        float lo, hi;
    };
    for (const Case& c : {Case{false, 1.0f, 1.2f}, Case{true, 1.1f, 1.3f}}) {
        SCOPED_TRACE(c.phone);
        isIphone = c.phone;
        RoomFrame* room = openBareRoom(3, 4);
        SettingPanal* panel = room->panel;
        const double t = now();
        // Called directly, as no button is pressed in this case; this is why no click may be
        // heard.
        panel->OpenSettingPanl();
        // State 2 is reached at once, although the column's menu accepts touches only later.
        EXPECT_EQ(panel->settingState, 2);
        EXPECT_EQ(effectsPlayed("Other button.mp3", t), 0) << "no click without a press";
        // The two steps bracket the moment when touches come on: still off after 0.95 s, on after
        // 1.05 s.
        advance(0.95);
        EXPECT_FALSE(panel->menuMenu->isTouchEnabled());
        advance(0.1);
        EXPECT_TRUE(panel->menuMenu->isTouchEnabled());
        auto [lo, hi] = swing(panel->menuItem, 3.0);
        EXPECT_NEAR(lo, c.lo, 1e-3);
        EXPECT_NEAR(hi, c.hi, 1e-3);
    }
}

TEST_F(NavigationTest, LastTaskFinishedWithTheColumnAlreadyOutOnlyPulsesMenu) {
    RoomFrame* room = openBareRoom(1, 4);
    SettingPanal* panel = room->panel;
    press(panel->settingMenu);
    advance(1.2); // folded out, its touch-on timer has fired
    ASSERT_EQ(panel->settingState, 2);
    panel->OpenSettingPanl();
    EXPECT_EQ(panel->settingState, 2);
    // Opening the column anew would schedule this timer again and set the setting button moving.
    // With the column already out, neither may happen, and only the pulse on Menu starts.
    EXPECT_FALSE(panel->isScheduled("fun_settingTouchOn"));
    EXPECT_EQ(panel->settingItem->getNumberOfRunningActions(), 0) << "no second fold";
    EXPECT_GT(panel->menuItem->getNumberOfRunningActions(), 0);
}

} // namespace
