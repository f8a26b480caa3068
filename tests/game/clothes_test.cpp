// The bedroom's clothes task: what the touch-only player cannot see for itself,
// the draw of eight or ten pieces, the hint pops' choice, and the hanger cycle.
#include <set>

#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase3_clothes.h"
#include "tests/game/room_fixture.h"

namespace {

class ClothesTest : public wftest::RoomTest {
protected:
    ClothesTask* openClothes() {
        clothes = dynamic_cast<ClothesTask*>(openRoom(3, 3));
        return clothes;
    }
    // Drags piece i so that it hangs over `target` (the piece floats 80 above the finger).
    void carry(int i, wf::Vec2 target) {
        // A piece that slides or pops waits until it lies still.
        while (clothes->panelItem[i]->getNumberOfRunningActions() != 0) frames(1);
        press(clothes->panelItem[i]->getPosition());
        moveTo({target.x, target.y - 80.0f});
        lift();
        advance(0.6);
    }
    ClothesTask* clothes = nullptr;
};

TEST_F(ClothesTest, TheDrawGivesEightOrTenPiecesWithTheirTargets) {
    std::set<int> counts;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        wf::seedRandom(seed);
        ASSERT_NE(openClothes(), nullptr);
        const int n = clothes->itemsOnShelf;
        counts.insert(n);
        ASSERT_TRUE(n == 8 || n == 10) << n;
        for (int i = 1; i <= n; ++i) {
            const int tag = clothes->panelItem[i]->getTag();
            EXPECT_EQ(tag, i <= 2 ? i : i <= 4 ? i + 1 : i + 2) << i;
            if (i > 4) {
                EXPECT_EQ(clothes->panelItem[i]->getPositionX(), clothes->panelItem[i - 1]->getPositionX() + 440);
            }
        }
        EXPECT_EQ(clothes->panelItem[n + 1], nullptr);
        // A dress's tag picks its hanging picture; the top place of each basket is filled from the start.
        for (int j = 1; j <= n + 2; ++j) EXPECT_EQ(clothes->slotItem[j]->isVisible(), j == 3 || j == 6) << j;
        EXPECT_EQ(clothes->slotItem[n + 3], nullptr);
        EXPECT_EQ(clothes->slotItem[n + 2]->getPosition(), wf::Vec2(449, 539));
    }
    EXPECT_EQ(counts, (std::set<int>{8, 10})) << "both draws come up";
}

TEST_F(ClothesTest, HintPopsNeverPickAPieceAlreadyPutAway) {
    struct Case {
        int pieces;
        int done;       // the first `done` pieces put away
        bool everyTick; // a waiting piece pops on every tick
    };
    for (const Case c : {Case{8, 7, true}, Case{10, 3, true}, Case{10, 9, false}}) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces, " << c.done << " done");
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            wf::seedRandom(seed);
            ASSERT_NE(openClothes(), nullptr);
            if (clothes->itemsOnShelf == c.pieces) break;
        }
        ASSERT_EQ(clothes->itemsOnShelf, c.pieces);
        advanceTo(2.1);
        for (int i = 1; i <= c.done; ++i) clothes->panelItem[i]->setVisible(false);
        clothes->doneCount = c.done;
        int silentTicks = 0;
        for (int tick = 0; tick < 40; ++tick) {
            for (int i = 1; i <= c.pieces; ++i) clothes->panelItem[i]->stopAllActions();
            clothes->dress_Random_Effect();
            int popped = 0;
            for (int i = 1; i <= c.pieces; ++i) {
                const bool pops = clothes->panelItem[i]->getNumberOfRunningActions() > 0;
                popped += pops ? 1 : 0;
                EXPECT_FALSE(pops && i <= c.done) << "piece " << i << " is put away";
            }
            EXPECT_LE(popped, 1);
            silentTicks += popped == 0 ? 1 : 0;
        }
        if (c.everyTick) {
            EXPECT_EQ(silentTicks, 0);
        } else {
            EXPECT_GT(silentTicks, 0) << "with nine done, a draw that misses lets the tick pass";
        }
        EXPECT_FALSE(clothes->completionRan());
    }
}

TEST_F(ClothesTest, FullHangersSlideAwayAndEmptyOnesComeBackWhileDressesRemain) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        wf::seedRandom(seed);
        ASSERT_NE(openClothes(), nullptr);
        if (clothes->itemsOnShelf == 8) break;
    }
    ASSERT_EQ(clothes->itemsOnShelf, 8);
    advanceTo(2.1);
    // Dresses 5 and 6 stand in the shelf's first places once the nappies and socks are away.
    for (int i = 1; i <= 4; ++i) carry(i, clothes->slotPos[i <= 2 ? i : i + 1]);
    ASSERT_EQ(clothes->doneCount, 4);
    carry(5, clothes->hangerStick[1]->getPosition());
    carry(6, clothes->hangerStick[2]->getPosition());
    ASSERT_EQ(clothes->doneCount, 6);
    EXPECT_EQ(clothes->hangerStick[1]->getTag(), 7);
    EXPECT_EQ(clothes->hangerStick[2]->getTag(), 8);
    // 0.6 s after the second dress: the dresses are on their way left, the hangers still hidden.
    EXPECT_FALSE(clothes->hangerStick[1]->isVisible());
    advance(1.0);
    EXPECT_TRUE(clothes->hangerStick[1]->isVisible());
    EXPECT_TRUE(clothes->hangerStick[2]->isVisible());
    EXPECT_EQ(clothes->slotItem[7]->getPosition(), wf::Vec2(190 - 1024, 539));
    EXPECT_EQ(clothes->slotItem[8]->getPosition(), wf::Vec2(449 - 1024, 539));
    // The last two dresses stay on the rail.
    carry(7, clothes->hangerStick[1]->getPosition());
    carry(8, clothes->hangerStick[2]->getPosition());
    advance(2.0);
    EXPECT_EQ(clothes->slotItem[9]->getPosition(), wf::Vec2(190, 539));
    EXPECT_EQ(clothes->slotItem[10]->getPosition(), wf::Vec2(449, 539));
    EXPECT_FALSE(clothes->hangerStick[1]->isVisible());
    EXPECT_TRUE(clothes->completionRan());
    EXPECT_TRUE(Level3_Sub_Level_Finished[3]);
}

} // namespace
