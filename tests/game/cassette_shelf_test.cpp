// The living room's cassette shelf: the places and where the cassettes lie,
// any empty place taking any cassette, a filled place taking none, the
// releases, and the hand counted from the three places filled at the start;
// screenshots at both window sizes.

#include "engine/skeleton/skeleton.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase2_cassette_shelf.h"
#include "tests/game/living_room_fixture.h"

namespace {

// Plays the cassette shelf through screen points, so the same helpers work at both window sizes.
// Cassettes and places are both numbered 1 to 10, but a cassette's number does not decide its
// place.
class CassetteShelfTest : public wftest::LivingRoomTest {
protected:
    CassetteShelfTask* openShelf() {
        shelf = openTask<CassetteShelfTask>(2);
        return shelf;
    }
    void take(int i) { press(onScreen(shelf->cassette[i]->getPosition())); }
    // An empty place is invisible yet still has its position, so it can be aimed at before
    // anything stands there.
    wf::Vec2 place(int j) const { return onScreen(shelf->cassetteSlot[j]->getPosition()); }
    // Puts cassette i into empty place j.
    void shelve(int i, int j) {
        // The caller chooses a place that is empty; over a filled one the cassette would stay held
        // and go home at the lift.
        take(i);
        moveTo(place(j));
        lift();
        advance(0.1);
    }
    CassetteShelfTask* shelf = nullptr;
};

TEST_F(CassetteShelfTest, BuildFillsThreePlacesAndScattersSeven) {
    ASSERT_NE(openShelf(), nullptr);
    EXPECT_EQ(shelf->doneCount, 3);
    const float x[11] = {0, 887, 807, 727, 647, 577, 497, 417, 337, 257, 187};
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const bool filled = i == 1 || i == 4 || i == 5;
        EXPECT_EQ(shelf->cassetteSlot[i]->getPosition(), wf::Vec2(x[i], 484));
        EXPECT_EQ(shelf->cassetteSlot[i]->getFileName(), "Game_View_Casstte5.png");
        EXPECT_EQ(shelf->cassetteSlot[i]->isVisible(), filled);
        EXPECT_EQ(shelf->cassette[i]->getTag(), i);
        EXPECT_EQ(shelf->cassette[i]->getPosition(), shelf->cassetteHome[i]);
        if (filled) {
            EXPECT_EQ(shelf->cassetteHome[i], wf::Vec2(10000, 10000)) << "never seen";
        }
    }
    EXPECT_EQ(shelf->cassetteHome[2], wf::Vec2(116, 273));
    EXPECT_EQ(shelf->cassetteHome[10], wf::Vec2(239, 688));
    EXPECT_FALSE(shelf->shelfHint->isVisible());
    advanceTo(1.65);
    EXPECT_EQ(shelf->cassette[3]->getScale(), 1.0f);
    EXPECT_EQ(effectsPlayed("IT'S TIME TO ARRANGE THE CASSETTESIN THE SHELF.mp3"), 1);
}

TEST_F(CassetteShelfTest, TheFirstEmptyPlaceUnderTheFingerTakesAnyCassette) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    take(8);
    EXPECT_TRUE(shelf->shelfHint->isVisible()) << "the shelf glows while a cassette is held";
    EXPECT_EQ(shelf->cassette[8]->getFileName(), "Game_View_Casstte8_Shadow.png");
    moveTo(place(4)); // filled from the start
    EXPECT_EQ(shelf->selectedItem, 8);
    EXPECT_EQ(shelf->doneCount, 3);
    const double t = now();
    // Cassette 8 goes into place 9, although 2 and 3 are empty as well: here the place under the
    // finger counts, not the first free one of the shelf.
    moveTo(place(9));
    EXPECT_EQ(shelf->selectedItem, 0);
    EXPECT_EQ(shelf->doneCount, 4);
    EXPECT_TRUE(shelf->cassetteSlot[9]->isVisible());
    EXPECT_EQ(shelf->cassetteSlot[9]->getFileName(), "Game_View_Casstte5.png") << "shown as the standard cassette";
    EXPECT_EQ(shelf->cassette[8]->getPosition(), wf::Vec2(10000, 10000));
    EXPECT_FALSE(shelf->shelfHint->isVisible());
    EXPECT_EQ(praisesSince(t), 1);
}

TEST_F(CassetteShelfTest, ReleaseAwayFromAnEmptyPlaceSendsTheCassetteHome) {
    struct Case {
        const char* where;
        int overPlace; // a filled place the cassette is let go over, 0: away from the shelf
        int hints;
    };
    for (const Case& c : {Case{"over a filled place", 5, 1}, Case{"away from the shelf", 0, 0}}) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(openShelf(), nullptr);
        advanceTo(2.1);
        take(2);
        // Place 5 is filled from the start, so the release there brings a hint voice; the point
        // away from the shelf brings none.
        moveTo(c.overPlace ? place(c.overPlace) : wf::Vec2(600, 200));
        const double released = now();
        lift();
        EXPECT_EQ(hintsSince(released), c.hints);
        EXPECT_TRUE(shelf->hand->isVisible()) << "nothing put away yet: the hand shows again";
        EXPECT_FALSE(shelf->shelfHint->isVisible());
        EXPECT_FALSE(shelf->isTouchEnabled());
        // At 0.45 s the cassette is home while touch is still off; the next 0.1 s covers the
        // moment it comes back.
        advance(0.45);
        EXPECT_EQ(shelf->cassette[2]->getPosition(), wf::Vec2(116, 273));
        EXPECT_EQ(shelf->cassette[2]->getFileName(), "Game_View_Casstte2.png");
        advance(0.1);
        EXPECT_TRUE(shelf->isTouchEnabled());
    }
}

TEST_F(CassetteShelfTest, TheHandReturnsOnlyWhileNoCassetteHasBeenPutAway) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    // One cassette put away raises doneCount from 3 to 4. The hand's rule has to start from 3
    // here, not from 0.
    shelve(3, 2);
    advance(0.5);
    take(6);
    moveTo({600, 200});
    lift();
    EXPECT_FALSE(shelf->hand->isVisible());
    EXPECT_EQ(shelf->hand->getPosition(), wf::Vec2(10000, 10000));
    EXPECT_EQ(shelf->hand->getNumberOfRunningActions(), 0);
}

TEST_F(CassetteShelfTest, SeventhCassetteEndsWithTheSplendidVoiceAndOneSecondLaterTheCompletion) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    const int loose[7] = {2, 3, 6, 7, 8, 9, 10};
    const int empty[7] = {2, 3, 6, 7, 8, 9, 10};
    // Six cassettes bring the count from 3 to 9, so the one carried below is the tenth and
    // triggers the ending.
    for (int n = 0; n < 6; ++n) shelve(loose[n], empty[n]);
    const double t = now();
    take(loose[6]);
    moveTo(place(empty[6]));
    EXPECT_EQ(shelf->doneCount, 10);
    EXPECT_EQ(effectsPlayed("WOW YOU HAVE DONE A SPLENDED JOB.mp3", t), 1);
    // The closing voice replaces the usual praise, so the two do not sound together.
    EXPECT_EQ(praisesSince(t), 0);
    lift();
    // The two waits bracket the one-second delay between the last cassette and the completion.
    advance(0.95);
    EXPECT_FALSE(Level2_Sub_Level_Finished[2]);
    advance(0.1);
    EXPECT_TRUE(Level2_Sub_Level_Finished[2]);
    EXPECT_TRUE(shelf->monkey->isVisible());
}

TEST_F(CassetteShelfTest, ScreensAtBothWindowSizes) {
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1136, 640}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // The restart comes before the room is opened, so that the room is built for the new
        // window size.
        restartInWindow(w, h);
        ASSERT_NE(openShelf(), nullptr);
        advanceTo(2.1);
        shot("cassette_shelf_" + size + "_1_built");
        take(7);
        moveTo(onScreen(wf::Vec2(560, 330)));
        shot("cassette_shelf_" + size + "_2_held");
        moveTo(place(2));
        lift();
        // Cassette 7 already stands in place 2, so cassette 2 takes place 7 and the others go to
        // the place of their own number.
        for (int i : {2, 3, 6, 8, 9, 10}) shelve(i, i == 2 ? 7 : i);
        advance(2.0);
        EXPECT_TRUE(Level2_Sub_Level_Finished[2]) << size;
        shot("cassette_shelf_" + size + "_3_completed");
    }
}

} // namespace
