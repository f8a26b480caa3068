// The bedroom's four tasks on a tall phone (a 1136 x 640 window: the room
// layer moves right by 44 and the "_I5" backgrounds are used): each task at
// build time, in the middle of a drag and at its completion, played through
// the touch handlers, with a screenshot of each for a look.
#include "engine/runtime/engine_host.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase3_bed_making.h"
#include "game/rooms/phase3_clothes.h"
#include "game/rooms/phase3_floor_vacuum.h"
#include "game/rooms/phase3_mirror_cleaning.h"
#include "tests/game/room_fixture.h"

namespace {

// Restarts the engine in a wide window for each test and turns room points into screen points, so
// a test can work with node positions while the touches still go through the shifted layer.
class BedroomTallPhoneTest : public wftest::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Started again in a 16:9 window, as the game classes it.
        wf::Director::getInstance()->setRenderer(renderer);
        // The renderer goes back to the director before the shutdown, and the window size is set
        // between shutdown and start() so that the new host opens with it. Afterwards the new
        // renderer is taken out of the director again.
        wf::EngineHost::shutdown();
        options.windowWidth = 1136;
        options.windowHeight = 640;
        start();
        // Both globals must be set before a room is opened, because the layout reads them while it
        // is built; the floor test sees the 44 as the layer's x.
        isIphone5 = true;
        I5_Width = 44;
        renderer = wf::Director::getInstance()->getRenderer();
        wf::Director::getInstance()->setRenderer(nullptr);
    }
    // A point of the room layer as a finger touches it.
    wf::Vec2 at(wf::Vec2 roomPoint) const { return room()->convertToWorldSpace(roomPoint); }
    void pressAt(wf::Vec2 p) { press(at(p)); }
    void moveAt(wf::Vec2 p) { moveTo(at(p)); }
    // A room of another type gives null, and the time is advanced all the same, so the caller
    // checks the result before using it.
    template <class Task>
    Task* open(int task) {
        Task* t = dynamic_cast<Task*>(openRoom(3, task));
        advanceTo(2.1);
        return t;
    }
    // There is no frame limit here: a node with an endlessly repeating action would keep this loop
    // running.
    void waitStill(wf::Node* node) {
        while (node->getNumberOfRunningActions() != 0) frames(1);
    }
};

TEST_F(BedroomTallPhoneTest, FloorVacuum) {
    auto* floor = open<FloorVacuumTask>(1);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getPositionX(), 44.0f);
    EXPECT_EQ(floor->background->getFileName(), "Phase3_1_Background_I5.png");
    shot("bedroom_tall_1_floor_built");
    pressAt(floor->cleaner->getPosition() - wf::Vec2(80, 0));
    // The loop ends early once nothing is held, so markers after that point get no move; taskDone
    // below tells a finished floor from a lost cleaner.
    for (int k = 1; k <= 50 && floor->selectedItem != 0; ++k) {
        moveAt(floor->floorMarker[k]->getPosition() + wf::Vec2(20, 120));
        if (k == 25) shot("bedroom_tall_1_floor_half");
    }
    EXPECT_TRUE(floor->taskDone);
    lift();
    advance(1.0);
    shot("bedroom_tall_1_floor_done");
}

TEST_F(BedroomTallPhoneTest, MirrorCleaning) {
    auto* mirror = open<MirrorCleaningTask>(2);
    ASSERT_NE(mirror, nullptr);
    shot("bedroom_tall_2_mirror_built");
    pressAt(mirror->sprayBottle->getPosition());
    // The spraying pass visits only bubbles tagged 1 and the wiping pass only those tagged 2. The
    // offsets differ because the finger stays 105 below the foam point for the bottle but 50 below
    // it for the sponge.
    for (int k = 1; k <= 83 && mirror->selectedItem != 0; ++k) {
        if (mirror->foamBubble[k]->getTag() == 1) moveAt(mirror->foamPoint[k] + wf::Vec2(20, -105));
        if (k == 45) shot("bedroom_tall_2_mirror_spraying");
    }
    lift();
    advance(1.0);
    pressAt(mirror->sponge->getPosition());
    for (int k = 1; k <= 83 && mirror->selectedItem != 0; ++k) {
        if (mirror->foamBubble[k]->getTag() == 2) moveAt(mirror->foamPoint[k] - wf::Vec2(0, 50));
        if (k == 40) shot("bedroom_tall_2_mirror_wiping");
    }
    EXPECT_TRUE(mirror->taskDone);
    lift();
    advance(1.2);
    EXPECT_TRUE(Level3_Sub_Level_Finished[2]);
    shot("bedroom_tall_2_mirror_done");
}

TEST_F(BedroomTallPhoneTest, Clothes) {
    auto* clothes = open<ClothesTask>(3);
    ASSERT_NE(clothes, nullptr);
    EXPECT_EQ(clothes->shelf->getFileName(), "Phase1_BookView_Bottom_Self_I5.png");
    shot("bedroom_tall_3_clothes_built");
    // The finger stops 80 below the target, and the item is picked up only after its running
    // actions have ended, so its position is steady when pressed.
    auto carry = [&](int i, wf::Vec2 target, bool look) {
        waitStill(clothes->panelItem[i]);
        pressAt(clothes->panelItem[i]->getPosition());
        if (look) {
            moveAt(target - wf::Vec2(200, 120));
            shot("bedroom_tall_3_clothes_held");
        }
        moveAt(target - wf::Vec2(0, 80));
        lift();
        advance(0.5);
    };
    // Items 1 and 2 go to slots 1 and 2, items 3 and 4 to slots 4 and 5; slot 3 is left out.
    for (int i = 1; i <= 4; ++i) carry(i, clothes->slotPos[i <= 2 ? i : i + 1], i == 3);
    for (int i = 5; i <= clothes->itemsOnShelf; ++i) {
        // Hanger 1 is preferred when visible. If neither is, up to 120 frames pass, with the
        // choice made again after each one.
        int h = clothes->hangerStick[1]->isVisible() ? 1 : 2;
        for (int f = 0; f < 120 && !clothes->hangerStick[h]->isVisible(); ++f) {
            frames(1);
            h = clothes->hangerStick[1]->isVisible() ? 1 : 2;
        }
        carry(i, clothes->hangerStick[h]->getPosition(), false);
    }
    EXPECT_EQ(clothes->doneCount, clothes->itemsOnShelf);
    advance(1.2);
    EXPECT_TRUE(Level3_Sub_Level_Finished[3]);
    shot("bedroom_tall_3_clothes_done");
}

TEST_F(BedroomTallPhoneTest, BedMaking) {
    auto* bed = open<BedMakingTask>(4);
    ASSERT_NE(bed, nullptr);
    shot("bedroom_tall_4_bed_built");
    // Unlike the clothes, these items are carried with the finger itself on the target, without an
    // offset.
    auto carry = [&](int i, wf::Vec2 target, bool look) {
        waitStill(bed->bedItem[i]);
        pressAt(bed->bedItem[i]->getPosition());
        if (look) {
            moveAt(bed->bedItem[i]->getPosition() + wf::Vec2(-80, 60));
            shot("bedroom_tall_4_bed_held");
        }
        moveAt(target);
        lift();
        advance(0.6);
    };
    // The sheet comes last because it reacts only after the other eight: six cloths, the pillow
    // and the teddy.
    for (int i = 3; i <= 8; ++i) carry(i, bed->basketBack->getPosition(), i == 3);
    carry(2, bed->pillowOutline->getPosition(), false);
    carry(9, bed->teddyOutline->getPosition(), false);
    ASSERT_EQ(bed->doneCount, 8);
    pressAt(bed->bedSheet->getPosition() + wf::Vec2(80, -30));
    lift();
    advance(1.2);
    EXPECT_TRUE(Level3_Sub_Level_Finished[4]);
    shot("bedroom_tall_4_bed_done");
}

} // namespace
