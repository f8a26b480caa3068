// The living room's toy boxes: which box takes which toy on either random
// side, what passing over and letting go over the wrong box does, a toy put
// away for good, the hand's return; screenshots at both window sizes.

#include <set>

#include "engine/base/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase2_toy_boxes.h"
#include "tests/game/living_room_fixture.h"

namespace {

class ToyBoxesTest : public wftest::LivingRoomTest {
protected:
    ToyBoxesTask* openBoxes() {
        // Opening the task again gives a new one, so the pointer is replaced and toys or boxes
        // taken from the earlier one must not be used.
        boxes = openTask<ToyBoxesTask>(4);
        return boxes;
    }
    // Presses and keeps the finger down; the caller moves and lifts. Toys count from 1.
    void take(int i) { press(onScreen(boxes->toy[i]->getPosition())); }
    // Carries toy i into its own box and lets go.
    void putAway(int i) {
        take(i);
        moveTo(onScreen(boxes->boxFront[ToyBoxesTask::boxOf(i)]->getPosition()));
        lift();
        advance(0.1);
    }
    ToyBoxesTask* boxes = nullptr;
};

TEST_F(ToyBoxesTest, EachToyGoesIntoItsOwnBoxOnWhicheverSideItStands) {
    std::set<bool> sides; // box 1 on the right?
    // The side is random, so seeds are tried until both layouts have come up, with 20 as the
    // limit.
    for (uint32_t seed = 1; seed <= 20 && sides.size() < 2; ++seed) {
        wf::seedRandom(seed);
        ASSERT_NE(openBoxes(), nullptr);
        const bool oneRight = boxes->boxFront[1]->getPositionX() == 862.0f;
        // The insert fails when this layout was checked before, and the seed is then skipped.
        if (!sides.insert(oneRight).second) continue;
        SCOPED_TRACE(oneRight ? "box 1 on the right" : "box 1 on the left");
        EXPECT_EQ(boxes->boxFront[1]->getPosition(), oneRight ? wf::Vec2(862, 112) : wf::Vec2(403, 108));
        // Back and front share one place, since the toy is drawn between the two halves.
        EXPECT_EQ(boxes->boxBack[1]->getPosition(), boxes->boxFront[1]->getPosition());
        EXPECT_EQ(boxes->boxFront[2]->getPosition(), oneRight ? wf::Vec2(403, 108) : wf::Vec2(862, 112));
        EXPECT_EQ(boxes->boxBack[2]->getPosition(), boxes->boxFront[2]->getPosition());
        advanceTo(2.1);
        // Toy 1 passes over box 2 on its way when box 2 stands between, and only box 1 takes it.
        for (int toy : {1, 7}) {
            SCOPED_TRACE(toy);
            // The boxes are numbered 1 and 2, so subtracting from 3 gives the other: toy 7 belongs
            // to 2, which leaves 1.
            const int own = ToyBoxesTask::boxOf(toy), other = 3 - own;
            take(toy);
            moveTo(onScreen(boxes->boxFront[other]->getPosition()));
            EXPECT_EQ(boxes->selectedItem, toy) << "the other box does not take it";
            EXPECT_EQ(boxes->toy[toy]->getOpacity(), 255);
            moveTo(onScreen(boxes->boxFront[own]->getPosition()));
            // The box takes the toy as soon as it is carried over, before the finger lifts: the
            // hand is empty and the opacity drops from 255 to 250.
            EXPECT_EQ(boxes->selectedItem, 0);
            EXPECT_EQ(boxes->toy[toy]->getOpacity(), 250);
            lift();
            advance(0.9);
            const wf::Vec2 box = boxes->boxFront[own]->getPosition();
            EXPECT_EQ(boxes->toy[toy]->getPosition(), box + wf::Vec2(0, 20)) << "it lands inside its box";
            EXPECT_EQ(boxes->toy[toy]->getScale(), 0.8f);
            EXPECT_EQ(boxes->toy[toy]->getLocalZOrder(), 1) << "between the box's back and front";
        }
    }
    // Fails if all the seeds gave the same side, so the test cannot pass on half of its work.
    EXPECT_EQ(sides.size(), 2u);
    // Toys 6 and 7 stand on either side of the point where the numbering changes boxes.
    EXPECT_EQ(ToyBoxesTask::boxOf(6), 1);
    EXPECT_EQ(ToyBoxesTask::boxOf(7), 2);
}

TEST_F(ToyBoxesTest, ReleaseAwayFromItsBoxSendsTheToyHome) {
    struct Case {
        const char* where;
        bool overWrongBox;
        int hints;
    };
    for (const Case& c : {Case{"over the wrong box", true, 1}, Case{"on the open floor", false, 0}}) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(openBoxes(), nullptr);
        advanceTo(2.1);
        // Read before the toy is taken, to compare with where it comes to rest.
        const wf::Vec2 home = boxes->toyHome[7];
        take(7);
        EXPECT_FALSE(boxes->toyShadow[7]->isVisible()) << "its shadow stays on the floor";
        EXPECT_EQ(boxes->toy[7]->getLocalZOrder(), 10);
        moveTo(c.overWrongBox ? boxes->boxFront[1]->getPosition() : wf::Vec2(700, 420));
        const double released = now();
        lift();
        // Only a release over the wrong box earns a hint; dropping the toy on the floor is no
        // mistake.
        EXPECT_EQ(hintsSince(released), c.hints);
        EXPECT_TRUE(boxes->hand->isVisible()) << "no toy put away yet: the hand shows again";
        // Touches stay off while the toy travels home, so it cannot be caught halfway. It is home
        // by 0.45 s, and touches are on again by 0.55 s.
        EXPECT_FALSE(boxes->isTouchEnabled());
        advance(0.45);
        EXPECT_EQ(boxes->toy[7]->getPosition(), home);
        EXPECT_TRUE(boxes->toyShadow[7]->isVisible());
        EXPECT_EQ(boxes->toy[7]->getOpacity(), 255);
        advance(0.1);
        EXPECT_TRUE(boxes->isTouchEnabled());
    }
}

TEST_F(ToyBoxesTest, AToyPutAwayStaysAndTheHandNeverReturns) {
    ASSERT_NE(openBoxes(), nullptr);
    advanceTo(2.1);
    putAway(1);
    EXPECT_FALSE(boxes->hand->isVisible()) << "hidden when toy 1 was taken";
    advance(1.0);
    const wf::Vec2 inBox = boxes->toy[1]->getPosition();
    // Pressed at its new place in the box, where it must not answer.
    take(1); // the toy in its box cannot be taken again
    EXPECT_EQ(boxes->selectedItem, 0);
    lift();
    take(2);
    moveTo({700, 420});
    lift();
    // The same release on the floor brings the hand back when no toy is put away yet; one toy in
    // its box is enough to end that.
    EXPECT_FALSE(boxes->hand->isVisible());
    // Parked far outside the design area with no action left, so nothing can carry it back into
    // view.
    EXPECT_EQ(boxes->hand->getPosition(), wf::Vec2(10000, 10000));
    EXPECT_EQ(boxes->hand->getNumberOfRunningActions(), 0);
    EXPECT_EQ(boxes->toy[1]->getPosition(), inBox);
}

TEST_F(ToyBoxesTest, TenthToyEndsWithTheSplendidVoiceAndThePanelOpens) {
    ASSERT_NE(openBoxes(), nullptr);
    EXPECT_FALSE(boxes->panel->nextMenu->isVisible()) << "the last task has no Next";
    advanceTo(2.1);
    std::vector<int> praised;
    for (int i = 1; i <= 9; ++i) {
        // Taken per toy, so a praise is credited to the toy that earned it.
        const double t = now();
        putAway(i);
        if (praisesSince(t)) praised.push_back(i);
        advance(0.5);
    }
    // Every second toy is praised, beginning with the first.
    EXPECT_EQ(praised, (std::vector<int>{1, 3, 5, 7, 9}));
    const double t = now();
    take(10);
    moveTo(onScreen(boxes->boxFront[2]->getPosition()));
    // The closing voice starts when the box takes the toy, before the lift, and replaces the
    // ordinary praise.
    EXPECT_EQ(effectsPlayed("WOW YOU HAVE DONE A SPLENDED JOB.mp3", t), 1);
    EXPECT_EQ(praisesSince(t), 0);
    lift();
    advance(0.9);
    // The task counts as finished only about a second after the last toy: not yet at 0.9 s, but by
    // 1.05 s.
    EXPECT_FALSE(Level2_Sub_Level_Finished[4]);
    advance(0.15);
    EXPECT_TRUE(Level2_Sub_Level_Finished[4]);
    EXPECT_TRUE(boxes->monkey->isVisible());
}

TEST_F(ToyBoxesTest, ScreensAtBothWindowSizes) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        restartInWindow(w, h);
        // Seeded after the restart, so both window sizes show the same layout and their pictures
        // can be compared.
        wf::seedRandom(2);
        ASSERT_NE(openBoxes(), nullptr);
        advanceTo(2.1);
        shot("toy_boxes_" + size + "_1_built");
        putAway(1);
        take(8);
        moveTo(onScreen(boxes->toyHome[8] + wf::Vec2(-200, 120)));
        shot("toy_boxes_" + size + "_2_held");
        moveTo(onScreen(boxes->boxFront[2]->getPosition()));
        lift();
        // Toys 1 and 8 are in already, so these eight make up the ten.
        for (int i : {2, 3, 4, 5, 6, 7, 9, 10}) putAway(i);
        advance(2.0);
        EXPECT_TRUE(Level2_Sub_Level_Finished[4]) << size;
        shot("toy_boxes_" + size + "_3_completed");
    }
}

} // namespace
