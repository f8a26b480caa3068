// The living room's shoe rack: the three floor layouts, where the finger has
// to be for a pair to complete, what a release elsewhere does, and the hand's
// return; screenshots at both window sizes.

#include <algorithm>
#include <set>

#include "engine/base/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase2_shoe_rack.h"
#include "tests/game/living_room_fixture.h"

namespace {

// Plays the shoe rack task with simulated touches and a stepped clock, checking the state the room
// leaves behind. A test opens the rack, advances past 2 s so that touches count, then takes a
// loose shoe, moves the finger and sometimes lifts it. The fixture keeps the open room in one
// pointer that the touch helpers read, so opening the rack must come first. Shoe arrays are used
// from index 1 to 6, and one index ties a loose shoe to its standing partner and the empty place
// beside it.
class ShoeRackTest : public wftest::LivingRoomTest {
protected:
    ShoeRackTask* openRack() {
        rack = openTask<ShoeRackTask>(1);
        return rack;
    }
    // Takes loose shoe i where it lies (touch is on from 2 s).
    void take(int i) { press(onScreen(rack->looseShoe[i]->getPosition())); }
    // Completes pair i: the shoe taken and the finger moved onto its partner.
    void complete(int i) {
        // The move alone completes the pair. The lift only ends the touch so that the next take
        // starts a new one.
        take(i);
        moveTo(onScreen(rack->rackPoint[i][0]));
        lift();
        advance(0.1);
    }
    // Null until openRack has run. The helpers dereference it unchecked, hence the ASSERT_NE that
    // precedes their use.
    ShoeRackTask* rack = nullptr;
};

TEST_F(ShoeRackTest, EverySeedDealsTheSameSixFloorPointsInOneOfThreeOrders) {
    // A set ignores the order of dealing, and its six distinct points also show that no two shoes
    // share a place.
    const std::set<std::pair<float, float>> floor = {{896, 127}, {707, 108}, {81, 192},
                                                     {288, 83},  {900, 302}, {490, 87}};
    std::set<int> layoutsSeen;
    // Stops as soon as all three layouts have turned up. Thirty seeds is the limit before the
    // count check below fails.
    for (uint32_t seed = 1; seed <= 30 && layoutsSeen.size() < 3; ++seed) {
        SCOPED_TRACE(seed);
        // The seed must be set before the room is built, because the layout is dealt during the
        // build.
        wf::seedRandom(seed);
        ASSERT_NE(openRack(), nullptr);
        std::set<std::pair<float, float>> dealt;
        for (int i = 1; i <= 6; ++i) {
            const wf::Vec2 p = rack->looseShoe[i]->getPosition();
            EXPECT_EQ(p, rack->shoeHome[i]);
            dealt.insert({p.x, p.y});
            const float turn = rack->looseShoe[i]->getRotation();
            EXPECT_GE(turn, 1.0f);
            EXPECT_LE(turn, 360.0f);
            EXPECT_EQ(rack->looseShoe[i]->getScale(), 0.0f) << "it pops in";
        }
        EXPECT_EQ(dealt, floor);
        int layout = -1;
        // All six points have to match: layouts 0 and 2 agree on shoes 3 and 4, so comparing those
        // alone could not tell them apart.
        for (int l = 0; l < 3; ++l) {
            bool all = true;
            for (int i = 1; i <= 6; ++i) all = all && rack->shoeHome[i] == ShoeRackTask::floorPoint(l, i);
            if (all) layout = l;
        }
        ASSERT_GE(layout, 0) << "not one of the three layouts";
        layoutsSeen.insert(layout);
    }
    EXPECT_EQ(layoutsSeen.size(), 3u);
    // Loose shoe 3 and 4 lie at the same points in layouts 0 and 2.
    EXPECT_EQ(ShoeRackTask::floorPoint(0, 3), ShoeRackTask::floorPoint(2, 3));
    EXPECT_EQ(ShoeRackTask::floorPoint(0, 3), wf::Vec2(81, 192));
    EXPECT_EQ(ShoeRackTask::floorPoint(0, 4), ShoeRackTask::floorPoint(2, 4));
    EXPECT_EQ(ShoeRackTask::floorPoint(2, 4), wf::Vec2(288, 83));
}

TEST_F(ShoeRackTest, BuildStandsOneShoeOfEachPairOnTheRack) {
    ASSERT_NE(openRack(), nullptr);
    EXPECT_FALSE(rack->panel->prevMenu->isVisible());
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rack->rackShoe[i]->isVisible());
        EXPECT_FALSE(rack->rackSlot[i]->isVisible());
        EXPECT_EQ(rack->rackShoe[i]->getTag(), i);
        EXPECT_EQ(rack->rackSlot[i]->getTag(), i);
        EXPECT_EQ(rack->looseShoe[i]->getTag(), i);
        // Both places show the same picture, so revealing the hidden one is enough to make a pair.
        EXPECT_EQ(rack->rackSlot[i]->getFileName(), rack->rackShoe[i]->getFileName());
    }
    EXPECT_EQ(rack->rackShoe[1]->getPosition(), wf::Vec2(487, 364));
    EXPECT_EQ(rack->rackSlot[6]->getPosition(), wf::Vec2(553, 601));
    advanceTo(1.05);
    EXPECT_EQ(effectsPlayed("YOU HAVE TO ARRANGE THE SHOE IN THE SHOE RACK.mp3"), 1);
    EXPECT_EQ(effectsPlayed("ENTRY SOUND.mp3"), 1);
    advanceTo(1.65);
    EXPECT_EQ(rack->looseShoe[4]->getScale(), 1.0f);
    EXPECT_TRUE(rack->hand->isVisible());
}

TEST_F(ShoeRackTest, TheFingerNotTheShoeCompletesAPair) {
    ASSERT_NE(openRack(), nullptr);
    advanceTo(2.1);
    take(1);
    // Holds the index of the shoe in hand, and goes back to 0 once the pair is complete.
    EXPECT_EQ(rack->selectedItem, 1);
    EXPECT_EQ(rack->looseShoe[1]->getFileName(), "ShoesView_Self_Shoes1_Shadow.png");
    EXPECT_GT(rack->rackShoe[1]->getNumberOfRunningActions(), 0) << "its partner calls for it";
    // The held shoe (80 above the finger) covers its partner; the finger is still below it.
    const wf::Vec2 partner = rack->rackPoint[1][0];
    // With the finger 80 below the partner's point, the held shoe is centred on it. The overlap is
    // asserted first, otherwise a count of 0 would prove nothing.
    moveTo(partner - wf::Vec2(0, 80));
    ASSERT_TRUE(rack->looseShoe[1]->getBoundingBox().intersectsRect(rack->rackShoe[1]->getBoundingBox()));
    EXPECT_EQ(rack->doneCount, 0);
    // Another pair's shoe under the finger does nothing either.
    moveTo(rack->rackPoint[3][0]);
    EXPECT_EQ(rack->doneCount, 0);
    // The empty place beside the partner counts, although it is hidden.
    const double t = now();
    // Index 0 of rackPoint is the standing shoe's place and index 1 the empty one. The pair
    // completes during this move, before any lift.
    moveTo(rack->rackPoint[1][1]);
    EXPECT_EQ(rack->doneCount, 1);
    EXPECT_EQ(rack->selectedItem, 0);
    EXPECT_TRUE(rack->rackSlot[1]->isVisible());
    EXPECT_EQ(rack->looseShoe[1]->getPosition(), wf::Vec2(10000, 10000));
    // The call must be stopped and the scale put back to 1, or the partner could stay frozen in
    // mid-pulse.
    EXPECT_EQ(rack->rackShoe[1]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(rack->rackShoe[1]->getScale(), 1.0f);
    EXPECT_EQ(praisesSince(t), 1);
    advance(0.1);
    EXPECT_EQ(effectsPlayed("particle 1.mp3", t), 1) << "a small burst at the pair";
}

TEST_F(ShoeRackTest, ReleaseWithoutItsPairSendsTheShoeHomeTurnedAsItLay) {
    struct Case {
        const char* where;
        int overPair; // the pair the finger lets go on, 0: the open floor
        int hints;
    };
    for (const Case& c : {Case{"another pair", 3, 1}, Case{"the open floor", 0, 0}}) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(openRack(), nullptr);
        advanceTo(2.1);
        const wf::Vec2 home = rack->shoeHome[1];
        // The turn differs with the deal, so it is read before the shoe is taken and compared
        // after the return.
        const float turn = rack->looseShoe[1]->getRotation();
        take(1);
        // Over pair 3 the finger stops 80 below the rack shoe, so the held shoe lies on it and the
        // release earns one hint. Letting go at (512, 60) earns none.
        moveTo(c.overPair ? rack->rackPoint[c.overPair][0] + wf::Vec2(0, -80) : wf::Vec2(512, 60));
        const double released = now();
        lift();
        EXPECT_EQ(hintsSince(released), c.hints);
        EXPECT_TRUE(rack->hand->isVisible()) << "no pair yet: the hand shows again";
        EXPECT_EQ(rack->rackShoe[1]->getNumberOfRunningActions(), 0) << "the partner stops calling";
        EXPECT_FALSE(rack->isTouchEnabled()) << "input pauses";
        // The shoe is home by 0.45 s while input is still checked only at 0.55 s, when it must be
        // back on.
        advance(0.45);
        EXPECT_EQ(rack->looseShoe[1]->getPosition(), home);
        EXPECT_EQ(rack->looseShoe[1]->getRotation(), turn);
        EXPECT_EQ(rack->looseShoe[1]->getFileName(), "ShoesView_Self_Shoes1.png");
        EXPECT_EQ(rack->looseShoe[1]->getLocalZOrder(), 10);
        advance(0.1);
        EXPECT_TRUE(rack->isTouchEnabled());
    }
}

TEST_F(ShoeRackTest, AfterTheFirstPairAFailedReleaseParksTheHandForGood) {
    ASSERT_NE(openRack(), nullptr);
    advanceTo(2.1);
    complete(2);
    advance(0.5);
    // The same failed release as on the open floor above, but with one pair done the hand no
    // longer returns.
    take(1);
    moveTo({512, 60});
    lift();
    EXPECT_FALSE(rack->hand->isVisible());
    EXPECT_EQ(rack->hand->getPosition(), wf::Vec2(10000, 10000));
    // No action may be left running, since one could carry the parked hand back into view.
    EXPECT_EQ(rack->hand->getNumberOfRunningActions(), 0);
}

TEST_F(ShoeRackTest, SixthPairEndsWithTheFabulousVoiceAndOneSecondLaterTheCompletion) {
    ASSERT_NE(openRack(), nullptr);
    advanceTo(2.1);
    for (int i = 1; i <= 5; ++i) complete(i);
    const double t = now();
    take(6);
    moveTo(onScreen(rack->rackPoint[6][1]));
    EXPECT_EQ(effectsPlayed("WOW YOU HAVE DONE A FABULOUS JOB.mp3", t), 1);
    // The closing voice takes the place of the usual praise for the last pair.
    EXPECT_EQ(praisesSince(t), 0);
    EXPECT_FALSE(Level2_Sub_Level_Finished[1]);
    // The checks at 0.95 s and 1.05 s bracket the one-second delay.
    advance(0.95);
    EXPECT_FALSE(Level2_Sub_Level_Finished[1]);
    advance(0.1);
    EXPECT_TRUE(Level2_Sub_Level_Finished[1]);
    EXPECT_TRUE(rack->monkey->isVisible());
}

TEST_F(ShoeRackTest, ScreensAtBothWindowSizes) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        restartInWindow(w, h);
        // A fixed seed after each restart gives both window sizes the same deal, so their
        // screenshots can be compared.
        wf::seedRandom(3);
        ASSERT_NE(openRack(), nullptr);
        advanceTo(2.1);
        shot("shoe_rack_" + size + "_1_built");
        take(2);
        // Holds shoe 2 to the right of and below its partner, far enough away to be photographed
        // before the pair completes.
        moveTo(onScreen(rack->rackPoint[2][0] + wf::Vec2(150, -200)));
        shot("shoe_rack_" + size + "_2_held");
        moveTo(onScreen(rack->rackPoint[2][0]));
        lift();
        // Pair 2 is already done, so it is left out here.
        for (int i : {1, 3, 4, 5, 6}) {
            press(onScreen(rack->looseShoe[i]->getPosition()));
            moveTo(onScreen(rack->rackPoint[i][0]));
            lift();
            advance(0.1);
        }
        advance(2.0);
        EXPECT_TRUE(Level2_Sub_Level_Finished[1]) << size;
        shot("shoe_rack_" + size + "_3_completed");
    }
}

} // namespace
