// The study's book-shelf task: how it is laid out and enters, where a held
// book goes, what a release elsewhere does, and the row that closes up.

#include <algorithm>
#include <functional>
#include <random>

#include "engine/base/random.h"
#include "game/rooms/praise_voices.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_book_shelf.h"
#include "tests/game/room_fixture.h"

namespace {

// Plays the shelf through touches: pick() presses a loose book and shelve() carries one to a slot
// and waits for the row to settle. Slots are numbered 1 to 16 in four compartments of four, and a
// book's tag names its compartment.
class BookShelfTest : public wftest::RoomTest {
protected:
    BookShelfTask* openShelf() {
        study = dynamic_cast<BookShelfTask*>(openRoom(1, 1));
        return study;
    }
    // Touch down on loose book i (touch is on from 2 s).
    void pick(int i, int finger = 0) { press(study->bottomBooks[i]->getPosition(), finger); }
    // Shelves loose book i by moving the finger onto the first free slot of its kind.
    void shelve(int i) {
        // The book must be standing where it can be touched, so a book still waiting off screen
        // cannot be shelved this way.
        pick(i);
        const int kind = study->bottomBooks[i]->getTag();
        // Kind k owns slots 4k-3 to 4k, so kind 2 scans slots 5 to 8. A visible shelf book marks a
        // filled slot; if all four are filled the finger does not move and the lift sends the book
        // home.
        for (int s = 4 * kind - 3; s <= 4 * kind; ++s) {
            if (study->shelfBooks[s]->isVisible()) continue;
            moveTo(study->shelfSlots[s]);
            break;
        }
        lift();
        // The wait outlasts the 0.3 s slide of the row, so the next pick() finds the books at
        // rest.
        advance(0.6);
    }
    // Counts the four books that stand on the shelf from the start as well, so an untouched shelf
    // gives 4.
    int filledSlots() const {
        int n = 0;
        for (int s = 1; s <= 16; ++s) n += study->shelfBooks[s]->isVisible() ? 1 : 0;
        return n;
    }
    BookShelfTask* study = nullptr;
};

TEST_F(BookShelfTest, BuildLaysOutTheShelfAndTheBooksEnter) {
    // The flag is set beforehand so that the check after opening proves that building the room
    // clears it.
    Level1_Sub_Level_Finished[1] = true;
    ASSERT_NE(openShelf(), nullptr);
    EXPECT_FALSE(Level1_Sub_Level_Finished[1]);
    EXPECT_EQ(study->itemCount, 7);
    for (int s = 1; s <= 16; ++s) {
        // Integer division groups the slots: 1 to 4 give tag 1, 5 gives 2 and 16 gives 4. The
        // first slot of each group, 1, 5, 9 and 13, is the filled one.
        EXPECT_EQ(study->shelfBooks[s]->getTag(), (s - 1) / 4 + 1) << s;
        EXPECT_EQ(study->shelfBooks[s]->isVisible(), s % 4 == 1) << s;
        EXPECT_EQ(study->shelfBooks[s]->getPosition(), study->shelfSlots[s]);
    }
    EXPECT_EQ(study->shelfSlots[6], wf::Vec2(778, 691));
    EXPECT_EQ(study->shelfSlots[16], wf::Vec2(258, 448));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(study->bottomBooks[i]->getTag(), i);
    // Books 5, 6 and 7 start at x 1280, 1680 and 2080, past the right edge of a 1024 wide window.
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(study->bottomBooks[i]->getPosition(), wf::Vec2(880 + 400 * (i - 4), 128)) << "waits off screen";
    EXPECT_EQ(study->bottomBooks[1]->getScale(), 0.0f);
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(study->shelfFrames[c]->isVisible());
    EXPECT_EQ(study->shelfFrames[3]->getPosition(), wf::Vec2(714, 453));

    advanceTo(1.05);
    EXPECT_EQ(effectsPlayed("YOU NEED TO ARRANGE THE BOOKS PROPERLY.mp3"), 1);
    EXPECT_EQ(effectsPlayed("ENTRY SOUND.mp3"), 1);
    EXPECT_FALSE(study->hand->isVisible());
    advanceTo(1.6);
    EXPECT_EQ(study->bottomBooks[2]->getScale(), 1.0f);
    EXPECT_TRUE(study->hand->isVisible());
    // The demonstration runs from book 1 to the first free slot of its compartment, over and over.
    wf::Vec2 last = study->hand->getPosition(), end;
    int rounds = 0;
    // The hand climbs from about y 121 to 682, so a drop of more than 100 within one frame can
    // only be the restart. `last` then still holds the end point of the finished round, which is
    // kept for the checks below.
    for (int f = 0; f < 130; ++f) {
        frames(1);
        const wf::Vec2 p = study->hand->getPosition();
        if (p.y < last.y - 100) { // jumped back to the start
            ++rounds;
            end = last;
            EXPECT_NEAR(p.x, 160.0f, 6.0f);
            EXPECT_NEAR(p.y, 121.0f, 12.0f);
        }
        last = p;
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(end.x, 390.0f, 6.0f);
    EXPECT_NEAR(end.y, 682.0f, 12.0f);
}

TEST_F(BookShelfTest, NoTwoNeighbouringWaitingBooksShareAKind) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The seed has to come before the room is opened, since the kinds are drawn while it is
        // built. Forty fixed seeds keep a failure repeatable, and the message names the seed.
        wf::seedRandom(seed);
        ASSERT_NE(openShelf(), nullptr);
        int perKind[5] = {};
        for (int i = 1; i <= 7; ++i) {
            const int k = study->bottomBooks[i]->getTag();
            ASSERT_GE(k, 1);
            ASSERT_LE(k, 4);
            ++perKind[k];
            // Book 5 is compared with book 4, so the rule also covers the border between the
            // visible books and the waiting ones.
            if (i >= 5) { EXPECT_NE(k, study->bottomBooks[i - 1]->getTag()) << "seed " << seed; }
        }
        // Books 1 to 4 bring one of each kind. Waiting books of kinds 1, 2, 1 would raise kind 1
        // to three, which exactly fills its free slots; a fourth could not be shelved and the task
        // could not be finished.
        for (int k = 1; k <= 4; ++k) EXPECT_LE(perKind[k], 3) << "three free slots per compartment";
    }
}

TEST_F(BookShelfTest, PickUpLiftsTheBookAndLightsItsCompartment) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    // Taken before the pick-up so that only the tap sound of this touch is counted.
    const double t = now();
    pick(3);
    EXPECT_EQ(study->selectedItem, 3);
    EXPECT_EQ(study->bottomBooks[3]->getLocalZOrder(), 10);
    EXPECT_EQ(study->bottomBooks[3]->getFileName(), "Phase1_BookView_Self_Book3_Shadow.png");
    EXPECT_TRUE(study->shelfFrames[3]->isVisible());
    EXPECT_FALSE(study->hand->isVisible());
    EXPECT_EQ(effectsPlayed("Tap Button.mp3", t), 1);
    // The book floats above the finger; the panel hides while it is dragged.
    moveTo(fingers[0] + wf::Vec2(30, 40));
    EXPECT_EQ(study->bottomBooks[3]->getPosition(), fingers[0] + wf::Vec2(0, 80));
    EXPECT_FALSE(study->panel->settingMenu->isVisible());
}

TEST_F(BookShelfTest, FilledSlotTakesNothingTheFirstFreeSlotOfTheCompartmentDoes) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    pick(1);
    moveTo(study->shelfSlots[1]); // filled from the start
    // Passing over a filled slot must leave the book in the hand, so the same drag can go on to a
    // free slot.
    EXPECT_EQ(study->doneCount, 0);
    EXPECT_EQ(study->selectedItem, 1);
    moveTo(study->shelfSlots[4]); // free, but slots 2 and 3 are free as well
    EXPECT_EQ(study->doneCount, 1);
    EXPECT_TRUE(study->shelfBooks[2]->isVisible()) << "the lowest free slot of the compartment";
    EXPECT_FALSE(study->shelfBooks[4]->isVisible());
    EXPECT_FALSE(study->bottomBooks[1]->isVisible());
    EXPECT_EQ(study->bottomBooks[1]->getPosition(), wf::Vec2(10000, 10000));
    EXPECT_EQ(study->selectedItem, 0);
    EXPECT_TRUE(study->panel->settingMenu->isVisible());
    EXPECT_FALSE(study->shelfFrames[1]->isVisible());
}

// A finger between two books of a compartment is over a slot: the slots of a compartment
// meet, in both layouts, so no gap between neighbours takes the book nowhere.
TEST_F(BookShelfTest, AFingerBetweenTwoSlotsOfTheCompartmentShelvesTheBook) {
    for (bool tall : {false, true}) {
        for (int kind = 1; kind <= 4; ++kind) {
            for (int pair = 1; pair <= 3; ++pair) {
                // Kind 3 with pair 2 gives slots 10 and 11. Pair 1 lies between the filled slot
                // and the first free one, and there too the book must land in the second slot of
                // the compartment.
                const int a = 4 * (kind - 1) + pair; // slot 1 of each compartment is filled from the start
                SCOPED_TRACE(testing::Message() << (tall ? "tall phone" : "normal") << ", kind " << kind
                                                << ", between slots " << a << " and " << a + 1);
                // The layout globals are set before opening because the slot positions depend on
                // them. Touch points below go through convertToWorldSpace so that the same code
                // serves the shifted and the unshifted layer.
                isIphone5 = tall;
                I5_Width = tall ? 44 : 0;
                ASSERT_NE(openShelf(), nullptr);
                advanceTo(2.1);
                const wf::Vec2 between = (study->shelfSlots[a] + study->shelfSlots[a + 1]) * 0.5f;
                // The loose book's index can stand for its kind here because books 1 to 4 carry
                // tags 1 to 4.
                press(study->convertToWorldSpace(study->bottomBooks[kind]->getPosition()));
                ASSERT_EQ(study->selectedItem, kind);
                moveTo(study->convertToWorldSpace(between));
                EXPECT_EQ(study->doneCount, 1);
                EXPECT_TRUE(study->shelfBooks[4 * (kind - 1) + 2]->isVisible()) << "into the first free slot";
                lift();
            }
        }
    }
}

// A hint voice is expected only when the finger lets go over a slot that cannot take the book;
// over the floor the book goes home without one. Slot 6 belongs to kind 2, and slot 1 is filled
// from the start.
TEST_F(BookShelfTest, ReleaseWithoutADropSendsTheBookHome) {
    struct Case {
        const char* where;
        int slot; // the finger's release point: a shelf slot, or 0 for the floor
        int hints;
    };
    const Case cases[] = {
        {"a free slot of another kind", 6, 1}, {"a filled slot of its own kind", 1, 1}, {"the floor", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_NE(openShelf(), nullptr);
        advanceTo(2.1);
        const wf::Vec2 home = study->bottomBooks[1]->getPosition();
        pick(1);
        moveTo(c.slot ? study->shelfSlots[c.slot] : wf::Vec2(512, 300));
        // The time is read before the lift, because the hint sounds at the release itself.
        const double released = now();
        lift();
        const auto heard = effectsSince(released);
        EXPECT_EQ(std::count_if(heard.begin(), heard.end(), isHintVoice), c.hints);
        EXPECT_TRUE(study->hand->isVisible()) << "no book shelved yet: the hand shows again";
        EXPECT_FALSE(study->shelfFrames[1]->isVisible());
        EXPECT_FALSE(study->isTouchEnabled()) << "input pauses";
        // The two waits bracket the pause: at 0.45 s the book is already home but input is still
        // off, and by 0.55 s it is on again. Input returning earlier would allow a touch on a book
        // still on its way.
        advance(0.45);
        EXPECT_EQ(study->bottomBooks[1]->getPosition(), home);
        EXPECT_EQ(study->bottomBooks[1]->getFileName(), "Phase1_BookView_Self_Book1.png");
        EXPECT_EQ(study->bottomBooks[1]->getLocalZOrder(), 10) << "it keeps its raised z-order";
        EXPECT_FALSE(study->isTouchEnabled());
        advance(0.1);
        EXPECT_TRUE(study->isTouchEnabled());
    }
}

// The hand belongs to the time before the first success: once doneCount has risen, a failed
// release leaves it parked far off screen with no action running.
TEST_F(BookShelfTest, AfterTheFirstShelvedBookAFailedReleaseNoLongerBringsTheHand) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    shelve(1);
    pick(2);
    moveTo({512, 300});
    lift();
    EXPECT_FALSE(study->hand->isVisible());
    EXPECT_EQ(study->hand->getPosition(), wf::Vec2(10000, 10000));
    EXPECT_EQ(study->hand->getNumberOfRunningActions(), 0);
}

// Places in the row are given by order, not by book number: after book 1 is gone book 2 takes
// place 1, and after book 2 is gone book 3 heads for it.
TEST_F(BookShelfTest, RowClosesUpAndABookPickedMidSlideStaysWhereItWasStopped) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    shelve(1);
    // Books 2 to 4 closed up to the left and book 5 slid into the fourth place.
    EXPECT_EQ(study->bottomBooks[2]->getPosition(), study->bottomSlots[1]);
    EXPECT_EQ(study->bottomBooks[4]->getPosition(), study->bottomSlots[3]);
    EXPECT_EQ(study->bottomBooks[5]->getPosition(), study->bottomSlots[4]);
    EXPECT_EQ(study->bottomBooks[6]->getPosition(), wf::Vec2(1680, 128)) << "later ones keep waiting";

    // Shelve book 2, then catch book 3 in the middle of its slide.
    pick(2);
    const int kind = study->bottomBooks[2]->getTag();
    // The slot search of shelve() is repeated here because that helper waits 0.6 s after the lift,
    // by which time the slide to be interrupted would be over.
    for (int s = 4 * kind - 3; s <= 4 * kind; ++s)
        if (!study->shelfBooks[s]->isVisible()) {
            moveTo(study->shelfSlots[s]);
            break;
        }
    lift();
    frames(9); // 0.15 s into the 0.3 s slide
    const wf::Vec2 caught = study->bottomBooks[3]->getPosition();
    // Guards the test itself: had the slide already ended, catching the book would prove nothing.
    ASSERT_NE(caught, study->bottomSlots[1]);
    pick(3);
    moveTo({512, 300});
    lift();
    advance(0.6);
    EXPECT_EQ(study->bottomBooks[3]->getPosition(), caught) << "it comes home to where it was caught";
    // Shelving another book starts a new close-up, which gives the stopped book its proper place
    // again, so the odd resting point does not last.
    shelve(4);
    advance(0.4);
    EXPECT_EQ(study->bottomBooks[3]->getPosition(), study->bottomSlots[1]) << "the next close-up moves it on";
}

// The second finger presses and lifts on book 2 while the first holds book 1. If it could take
// over, one of the two would stay away from home or keep its shadow picture.
TEST_F(BookShelfTest, SecondFingerCannotTakeAnotherBookWhileOneIsHeld) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    const wf::Vec2 first = study->bottomBooks[1]->getPosition();
    const wf::Vec2 second = study->bottomBooks[2]->getPosition();
    down(first.x, first.y, 0);
    frames(1);
    move(first.x + 100, first.y + 150, 0);
    frames(1);
    down(second.x, second.y, 1);
    frames(1);
    up(second.x, second.y, 1);
    frames(1);
    up(first.x + 100, first.y + 150, 0);
    frames(1);
    advance(0.6);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(study->bottomBooks[i]->getPosition(), i == 1 ? first : second) << "every book is home again";
        EXPECT_EQ(study->bottomBooks[i]->getFileName().find("_Shadow"), std::string::npos) << "and none left lifted";
    }
    EXPECT_EQ(study->selectedItem, 0);
}

// A resting second finger, or a palm, while finger 0 holds book 1 over the
// floor: the book stays with finger 0, which then shelves it as usual.
TEST_F(BookShelfTest, OtherFingersNeitherMoveDropNorReleaseTheHeldBook) {
    // Each case runs `before`, then finger 0 picks book 1 and moves to the floor, then `during`
    // lets the other fingers act. The checks after it are the same for all cases, so a case only
    // describes what the other fingers do.
    struct Case {
        const char* what;
        std::function<void()> before; // fingers down before the pick-up
        std::function<void()> during; // the other fingers while the book is held
    };
    auto nothing = [] {};
    const Case cases[] = {
        {"moves on the floor", nothing,
         [this] {
             press({700, 300}, 1);
             moveTo({720, 330}, 1);
         }},
        {"enters a free slot of the book's kind", nothing,
         [this] {
             press({700, 300}, 1);
             moveTo(study->shelfSlots[2], 1);
             moveTo(study->shelfSlots[3], 1);
         }},
        {"taps a free slot of the book's kind", nothing,
         [this] {
             press(study->shelfSlots[2], 1);
             lift(1);
         }},
        {"taps another book", nothing,
         [this] {
             press(study->bottomBooks[2]->getPosition(), 1);
             lift(1);
         }},
        {"rested before the pick-up and lifts",
         [this] {
             press({900, 400}, 1);
         },
         [this] {
             moveTo(study->shelfSlots[2], 1);
             lift(1);
         }},
        {"is cancelled",
         [this] {
             press({900, 400}, 1);
         },
         [this] { cancelTouches({1}); }},
        {"a palm of three fingers", nothing,
         [this] {
             palmDown(
                 {study->bottomBooks[2]->getPosition(), study->bottomBooks[3]->getPosition(), study->shelfSlots[2]});
             // The three fingers end on a free slot of the held book's kind, 3 apart, where finger
             // 0 itself would shelve the book.
             for (int id = 1; id <= 3; ++id) moveTo(study->shelfSlots[3] + wf::Vec2(3.0f * id, 0), id);
             for (int id = 1; id <= 3; ++id) lift(id);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openShelf(), nullptr);
        advanceTo(2.1);
        c.before();
        pick(1);
        // The start point is remembered because another finger's press must not overwrite it.
        const wf::Vec2 start = study->touchStartPoint;
        moveTo({512, 300});
        const double t = now();
        c.during();
        EXPECT_EQ(study->selectedItem, 1) << "still held";
        EXPECT_EQ(study->owningFinger(), 0);
        EXPECT_EQ(study->bottomBooks[1]->getPosition(), wf::Vec2(512, 380)) << "it stays above finger 0";
        EXPECT_EQ(study->touchStartPoint, start) << "the owner's start";
        EXPECT_EQ(study->doneCount, 0);
        // Four are the books present from the start, so no slot has been filled by another finger.
        EXPECT_EQ(filledSlots(), 4);
        EXPECT_TRUE(study->isTouchEnabled()) << "no release paused the input";
        EXPECT_EQ(effectsPlayed("Tap Button.mp3", t), 0) << "no second pick-up";
        // A picked book is raised to z-order 10, so 0 shows that none of the other visible books
        // was taken, even briefly.
        for (int i = 2; i <= 4; ++i) EXPECT_EQ(study->bottomBooks[i]->getLocalZOrder(), 0) << i;
        // Finger 0 goes on and shelves its book.
        moveTo(study->shelfSlots[2]);
        EXPECT_EQ(study->doneCount, 1);
        EXPECT_TRUE(study->shelfBooks[2]->isVisible());
        lift();
        // Some cases leave finger 1 resting on the screen. Lifting ids 1 to 3 clears it before the
        // next case opens the room anew.
        for (int id = 1; id <= 3; ++id) up(0, 0, id); // whatever still rests
        frames(1);
    }
}

// A cancelled touch has to free the owner as a lift does; otherwise the finger that presses next
// could not take a book.
TEST_F(BookShelfTest, OwnersCancelledTouchSendsTheBookHomeLikeALift) {
    ASSERT_NE(openShelf(), nullptr);
    advanceTo(2.1);
    const wf::Vec2 home = study->bottomBooks[1]->getPosition();
    pick(1);
    moveTo({512, 300});
    cancelTouches({0});
    EXPECT_EQ(study->selectedItem, 0);
    EXPECT_FALSE(study->isTouchEnabled()) << "input pauses as after a release";
    advance(0.6);
    EXPECT_EQ(study->bottomBooks[1]->getPosition(), home);
    EXPECT_EQ(study->bottomBooks[1]->getFileName(), "Phase1_BookView_Self_Book1.png");
    // Any finger may take a book again.
    pick(2, 1);
    EXPECT_EQ(study->selectedItem, 2);
    EXPECT_EQ(study->owningFinger(), 1);
}

TEST_F(BookShelfTest, TouchStormOfTwoFingersLeavesTheShelfConsistent) {
    // The fixed seed gives the same storm on each run, so a failure can be replayed.
    std::mt19937 rng(7);
    auto pickOne = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(openShelf(), nullptr);
        advanceTo(2.1);
        bool isDown[2] = {false, false};
        for (int event = 0; event < 600; ++event) {
            const int id = pickOne(2);
            wf::Vec2 p(static_cast<float>(pickOne(1024)), static_cast<float>(pickOne(768)));
            // The slot choice comes last and overrides the book choice: about 3 in 9 points hit a
            // slot, 2 in 9 a book and 4 in 9 anywhere. A shelved book lies at 10000, 10000, so
            // some events also fall far outside the window.
            if (pickOne(3) == 0) p = study->bottomBooks[1 + pickOne(7)]->getPosition();
            if (pickOne(3) == 0) p = study->shelfSlots[1 + pickOne(16)];
            if (!isDown[id]) {
                down(p.x, p.y, id);
                isDown[id] = true;
            } else if (pickOne(4) == 0) {
                up(p.x, p.y, id);
                isDown[id] = false;
            } else {
                move(p.x, p.y, id);
            }
            // A frame passes after only about half of the events, so several touches can arrive
            // within one frame.
            if (pickOne(2) == 0) frames(1);
        }
        // Fingers still down are lifted and a second passes, so the checks below see a shelf with
        // nothing held and the returns and slides finished.
        for (int id = 0; id < 2; ++id)
            if (isDown[id]) up(0, 0, id);
        advance(1.0);

        EXPECT_EQ(study->selectedItem, 0);
        int filled = 0;
        for (int c = 1; c <= 4; ++c) {
            bool gap = false;
            for (int s = 4 * c - 3; s <= 4 * c; ++s) {
                const bool in = study->shelfBooks[s]->isVisible();
                // Slots fill from the lowest upwards, so after the first empty one in a
                // compartment no filled one may follow.
                EXPECT_FALSE(in && gap) << "slot " << s << " filled above an empty one";
                gap = gap || !in;
                filled += in ? 1 : 0;
            }
            EXPECT_FALSE(study->shelfFrames[c]->isVisible());
        }
        // The count must agree with what is visible: each shelved book adds one to the four that
        // were there at the start.
        EXPECT_EQ(study->doneCount, filled - 4);
        for (int i = 1; i <= 7; ++i) {
            if (!study->bottomBooks[i]->isVisible()) continue; // shelved
            EXPECT_EQ(study->bottomBooks[i]->getFileName().find("_Shadow"), std::string::npos)
                << "book " << i << " was left lifted";
        }
    }
}

} // namespace
