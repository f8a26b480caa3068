// The bedroom's bed making: what the touch-only player cannot see for itself,
// the layout and its z-orders, the hint pops' choice, and the sheet's rule.
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase3_bed_making.h"
#include "tests/game/room_fixture.h"

namespace {

class BedMakingTest : public wftest::RoomTest {
protected:
    BedMakingTask* openBed() {
        bed = dynamic_cast<BedMakingTask*>(openRoom(3, 4));
        return bed;
    }
    // Carries item i until the finger is on `target` (one move), then lifts.
    void carry(int i, wf::Vec2 target) {
        // A hint pop makes an item wait until it ends.
        while (bed->bedItem[i]->getNumberOfRunningActions() != 0) frames(1);
        press(bed->bedItem[i]->getPosition());
        moveTo(target);
        lift();
        advance(0.6);
    }
    BedMakingTask* bed = nullptr;
};

TEST_F(BedMakingTest, BuildLaysOutTheRoomWithTheItemsGrowingIn) {
    ASSERT_NE(openBed(), nullptr);
    EXPECT_EQ(bed->bedItem[1]->getOpacity(), 250) << "the pillow on the bed is done from the start";
    EXPECT_EQ(bed->bedItem[1]->getLocalZOrder(), 1);
    EXPECT_EQ(bed->bedItem[5]->getLocalZOrder(), 2) << "the cloth on the bed lies under the foot board";
    EXPECT_EQ(bed->bedFront->getLocalZOrder(), 3);
    EXPECT_EQ(bed->bedItem[9]->getPosition(), wf::Vec2(129, 148));
    EXPECT_FALSE(bed->teddyOutline->isVisible());
    EXPECT_EQ(bed->teddyOutline->getOpacity(), 100);
    EXPECT_FALSE(bed->panel->nextMenu->isVisible()) << "the last task has no Next";
    advanceTo(2.1);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(bed->bedItem[i]->getScale(), 1.0f) << i;
    EXPECT_EQ(effectsPlayed("YOU NEED TO ARRANGE THE CLEAN THE ROOM.mp3"), 1);
    shot("bed_making_built_1024x768");
}

TEST_F(BedMakingTest, HintPopsNeverPickTheTeddyThePillowOnTheBedOrAFinishedItem) {
    struct Case {
        int done;       // clothes 3.. put away first
        bool everyTick; // with fewer than seven done every tick pops an item at home
    };
    for (const Case c : {Case{0, true}, Case{5, true}, Case{7, false}}) {
        SCOPED_TRACE(testing::Message() << c.done << " done");
        wf::seedRandom(3);
        ASSERT_NE(openBed(), nullptr);
        advanceTo(2.1);
        // The first `done` of items 2..8 are put away (moved off their homes).
        for (int k = 2; k < 2 + c.done; ++k) bed->bedItem[k]->setPosition(700, 133);
        bed->doneCount = c.done;
        int silent = 0;
        for (int tick = 0; tick < 60; ++tick) {
            for (int i = 1; i <= 9; ++i) bed->bedItem[i]->stopAllActions();
            bed->bedView_Items_Random_Effect();
            int popped = 0;
            for (int i = 1; i <= 9; ++i) {
                if (bed->bedItem[i]->getNumberOfRunningActions() == 0) continue;
                ++popped;
                EXPECT_TRUE(i >= 2 + c.done && i <= 8) << "item " << i << " popped";
            }
            EXPECT_LE(popped, 1);
            silent += popped == 0 ? 1 : 0;
        }
        if (c.everyTick) {
            EXPECT_EQ(silent, 0);
        } else {
            EXPECT_GT(silent, 0) << "from seven done a draw that misses lets the tick pass";
        }
    }
}

TEST_F(BedMakingTest, TheFingerNotTheClothMustEnterTheBasket) {
    ASSERT_NE(openBed(), nullptr);
    advanceTo(2.1);
    const wf::Vec2 basket = bed->basketBack->getPosition();
    // The finger just above the basket's box: the cloth, 80 higher, is far from it; nothing happens.
    const float top = bed->basketBack->getBoundingBox().getMaxY();
    press(bed->bedItem[3]->getPosition());
    moveTo({basket.x, top + 10.0f});
    EXPECT_EQ(bed->doneCount, 0);
    EXPECT_TRUE(bed->bedIndicator->isVisible()) << "the arrow points at the basket";
    moveTo({basket.x, top - 10.0f});
    EXPECT_EQ(bed->doneCount, 1);
    EXPECT_EQ(bed->bedItem[3]->getOpacity(), 250);
    EXPECT_FALSE(bed->bedIndicator->isVisible());
    lift();
    advance(1.0);
    EXPECT_EQ(bed->bedItem[3]->getScale(), 0.0f) << "it went into the basket";
    EXPECT_EQ(bed->bedItem[3]->getLocalZOrder(), 3) << "behind the basket's front";
}

TEST_F(BedMakingTest, TheSheetWaitsForTheEightAndForATapOnIt) {
    ASSERT_NE(openBed(), nullptr);
    advanceTo(2.1);
    const wf::Vec2 onSheet = bed->bedSheet->getPosition() + wf::Vec2(80, -30);
    press(onSheet);
    lift();
    EXPECT_EQ(bed->selectedItem, 0) << "the sheet does nothing before the eight";
    for (int i = 3; i <= 8; ++i) carry(i, bed->basketBack->getPosition());
    carry(2, bed->pillowOutline->getPosition());
    EXPECT_EQ(bed->bedItem[2]->getPosition(), bed->pillowOutline->getPosition());
    EXPECT_EQ(bed->bedItem[2]->getLocalZOrder(), 1);
    carry(9, bed->teddyOutline->getPosition());
    ASSERT_EQ(bed->doneCount, 8);
    EXPECT_GT(bed->bedSheet->getNumberOfRunningActions(), 0) << "the sheet pulses";
    EXPECT_EQ(bed->bedIndicator->getPosition(), bed->bedSheet->getPosition() + wf::Vec2(0, 50));

    // Pressed on the sheet and let go beside it: it keeps waiting.
    press(onSheet);
    moveTo({100, 600});
    lift();
    EXPECT_EQ(bed->doneCount, 8);
    EXPECT_EQ(bed->bedSheet->getOpacity(), 255);
    press(onSheet);
    lift();
    EXPECT_EQ(bed->doneCount, 9);
    EXPECT_EQ(bed->bedSheet->getScale(), 1.0f) << "the made bed lies flat, whatever the pulse";
    EXPECT_EQ(bed->bedSheet->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(bed->completionRan());
    advance(1.05);
    EXPECT_TRUE(bed->completionRan());
    EXPECT_TRUE(Level3_Sub_Level_Finished[4]);
    shot("bed_making_completed_1024x768");
}

} // namespace
