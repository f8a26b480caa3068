// The study's stationery task: what the touch-only player cannot see for
// itself: the items that begin in the drawer, which no finger can take and no
// hint pops, and the tall phone's inset that moves the drawer and not the desk.

#include "engine/scene/sprite.h"
#include "game/rooms/phase1_stationery.h"
#include "tests/game/room_fixture.h"

namespace {

// Opens the study's stationery task and compares its items, slots, shadows and hints with the
// expected layout. The task is built from the screen globals, so a test that needs the tall layout
// sets them before opening the desk. Presses use an item's own position, and the clock is run past
// 2 s first. The stored task pointer is replaced each time the desk is opened.
class StationeryTest : public wftest::RoomTest {
protected:
    StationeryTask* openDesk() {
        task = dynamic_cast<StationeryTask*>(openRoom(1, 4));
        return task;
    }
    StationeryTask* task = nullptr;
};

// The items that lie in their slots from the start. They are why the done count begins at 4, with
// 11 of the 15 items left to place.
constexpr int kInPlace[4] = {1, 3, 7, 11};

TEST_F(StationeryTest, BuildOpensTheDrawerAndTiltsTheLooseItems) {
    // Set to true on purpose, so that finding it false afterwards proves that opening the desk
    // clears it.
    Level1_Sub_Level_Finished[4] = true;
    ASSERT_NE(openDesk(), nullptr);
    EXPECT_FALSE(Level1_Sub_Level_Finished[4]);
    EXPECT_EQ(task->doneCount, 4);
    EXPECT_EQ(task->background, nullptr) << "the desk lays out its own";
    EXPECT_EQ(task->lowerBackground->getLocalZOrder(), 0);
    EXPECT_EQ(task->upperBackground->getLocalZOrder(), 2);
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        const bool inPlace = i == 1 || i == 3 || i == 7 || i == 11;
        wf::Sprite* item = task->stationery[i];
        EXPECT_EQ(item->getTag(), i);
        // Order 1 puts the placed items between the lower background at 0 and the upper one at 2,
        // while loose items at 5 lie above both.
        EXPECT_EQ(item->getLocalZOrder(), inPlace ? 1 : 5);
        EXPECT_EQ(item->getOpacity(), inPlace ? 250 : 255);
        EXPECT_EQ(task->stationeryShadows[i]->isVisible(), !inPlace);
        if (inPlace) EXPECT_EQ(item->getRotation(), 0.0f);
        else EXPECT_TRUE(item->getRotation() >= 1.0f && item->getRotation() <= 360.0f);
    }
    EXPECT_EQ(task->stationeryShadows[5]->getScaleY(), 0.9f) << "the shorter sketch pens";
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(task->groupHints[k]->isVisible());

    advanceTo(1.05);
    EXPECT_EQ(effectsPlayed("ENTRY SOUND.mp3"), 1);
    EXPECT_EQ(effectsPlayed("Drawer open.mp3"), 1);
    EXPECT_EQ(effectsPlayed("ARRANGE THE STATIONARY IN THE PROPER PLACE.mp3"), 0) << "the prompt waits for 1.5 s";
    advanceTo(1.55);
    EXPECT_EQ(effectsPlayed("ARRANGE THE STATIONARY IN THE PROPER PLACE.mp3"), 1);
    advanceTo(2.05);
    EXPECT_EQ(task->drawerCover->getPosition(), wf::Vec2(512, 0)) << "the drawer is open";
}

TEST_F(StationeryTest, ItemsThatBeginInTheDrawerCannotBeTakenAndNeverPop) {
    ASSERT_NE(openDesk(), nullptr);
    advanceTo(2.1);
    const double t = now();
    for (int i : kInPlace) {
        press(task->stationery[i]->getPosition());
        // The press hits the item at its own position and still selects nothing, so the item
        // itself refuses to be taken.
        EXPECT_EQ(task->selectedItem, 0) << i;
        lift();
    }
    EXPECT_EQ(effectsPlayed("Tap Button.mp3", t), 0);
    // A minute of hint pops: loose items pop, the four in the drawer never.
    int loosePops = 0;
    // 60 frames for each of 60 seconds, stepped one at a time so that a short pop cannot fall
    // between two looks.
    for (int f = 0; f < 60 * 60; ++f) {
        frames(1);
        // ASSERT ends the test at the first pop. With EXPECT one fault could be reported in
        // thousands of frames.
        for (int i : kInPlace) ASSERT_EQ(task->stationery[i]->getNumberOfRunningActions(), 0) << i;
        for (int i = 1; i <= 15; ++i)
            if (task->stationery[i]->getScaleX() > 1.05f) ++loosePops;
    }
    // The counter adds up frames in which an item is enlarged, not separate pops, so only zero or
    // more than zero has a meaning.
    EXPECT_GT(loosePops, 0);
}

TEST_F(StationeryTest, TallPhoneMovesTheDrawerLeftButNotTheDesk) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall phone" : "tablet");
        // Both globals have to be set before the desk is opened, because the positions are worked
        // out in the build.
        isIphone5 = tall;
        I5_Width = tall ? 44 : 0;
        ASSERT_NE(openDesk(), nullptr);
        const float inset = tall ? 44.0f : 0.0f;
        // With the 44 inset the slot moves from x = 112 to x = 68, and its height stays the same.
        EXPECT_EQ(task->stationerySlots[2], wf::Vec2(112 - inset, 125));
        EXPECT_EQ(task->stationerySlots[15], wf::Vec2(946 - inset, 136));
        for (int i : kInPlace) EXPECT_EQ(task->stationeryStarts[i], task->stationerySlots[i]) << i;
        EXPECT_EQ(task->stationeryStarts[2], wf::Vec2(260, 625)) << "loose starts stay";
        EXPECT_EQ(task->stationeryStarts[13], wf::Vec2(127, 494));
        EXPECT_EQ(task->groupHints[1]->getPosition(), wf::Vec2(87 - inset, 115));
        EXPECT_EQ(task->groupHints[4]->getPosition(), wf::Vec2(860 - inset, 115));
        EXPECT_EQ(task->lowerBackground->getFileName(),
                  tall ? "Phase1_4_backGround_Down_I5.png" : "Phase1_4_backGround_Down.png");
        // The drop zone follows its place.
        const wf::Rect zone = task->dropZone(2);
        // The zone is centred on the slot: 112 - 50 = 62 and 125 - 75 = 50 for a size of 100 by
        // 150. On the tall phone the left edge becomes 18.
        EXPECT_EQ(zone.origin, wf::Vec2(62 - inset, 50));
        EXPECT_EQ(zone.size, wf::Size(100, 150));
    }
}

} // namespace
