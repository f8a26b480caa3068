// What the rooms draw tells the truth: a hung dress hooks onto the rail as an empty
// hanger does, the bed's basket shows the clothes in it, the window's dirt stays on
// the glass, and a dress waiting on the shelf stands clear of the baskets above it.

#include "engine/base/random.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase3_bed_making.h"
#include "game/rooms/phase3_clothes.h"
#include "tests/game/room_fixture.h"

namespace {

class RoomPicturesTest : public wftest::RoomTest {};

TEST_F(RoomPicturesTest, AHungDressHooksOntoTheRailWhereTheEmptyHangerDid) {
    auto* clothes = dynamic_cast<ClothesTask*>(openRoom(3, 3));
    ASSERT_NE(clothes, nullptr);
    advanceTo(2.1);
    for (int h = 1; h <= 2; ++h) {
        // The hook's top is each picture's top edge.
        const wf::Rect empty = clothes->hangerStick[h]->getBoundingBox();
        wf::Sprite* dress = clothes->slotItem[6 + h];
        dress->setPosition(clothes->slotPos[6 + h]);
        const wf::Rect hung = dress->getBoundingBox();
        EXPECT_NEAR(hung.getMaxY(), empty.getMaxY(), 1.0f) << "hanger " << h;
        EXPECT_NEAR(hung.getMidX(), empty.getMidX(), 3.0f) << "hanger " << h;
    }
}

TEST_F(RoomPicturesTest, ADressOnTheShelfStandsClearOfTheBasketAboveIt) {
    auto* clothes = dynamic_cast<ClothesTask*>(openRoom(3, 3));
    ASSERT_NE(clothes, nullptr);
    advanceTo(2.1);
    wf::Sprite* dress = wf::Sprite::create("Dress_In_Panel1.png");
    int under = 0;
    for (int place = 1; place <= ClothesTask::kShelfPlaces; ++place) {
        dress->setPosition(clothes->shelfPos[place]);
        const wf::Rect d = dress->getBoundingBox();
        for (int b = 1; b <= 2; ++b) {
            const wf::Rect basket = clothes->basketSprite[b]->getBoundingBox();
            if (d.getMaxX() <= basket.getMinX() || d.getMinX() >= basket.getMaxX()) continue;
            ++under;
            // The basket's picture keeps a 4-unit clear margin under its body.
            EXPECT_LE(d.getMaxY(), basket.getMinY() + 4.0f) << "shelf place " << place << ", basket " << b;
        }
    }
    EXPECT_GE(under, 2) << "places 3 and 4 stand under the baskets";
}

TEST_F(RoomPicturesTest, TheBedsBasketShowsItsHeapOverTheRim) {
    auto* bed = dynamic_cast<BedMakingTask*>(openRoom(3, 4));
    ASSERT_NE(bed, nullptr);
    const wf::Rect front = bed->basketFront->getBoundingBox();
    const wf::Rect heap = bed->basketClothes->getBoundingBox();
    // The front's body starts 34 of its picture's 130 below its top: the rim.
    const float rim = front.getMaxY() - front.size.height * 34.0f / 130.0f;
    EXPECT_GT(heap.getMaxY(), rim + 15.0f) << "the heap's top shows over the front";
    EXPECT_LT(heap.getMinY(), rim) << "and its bottom lies in the basket";
    EXPECT_LT(bed->basketClothes->getLocalZOrder(), bed->basketFront->getLocalZOrder());
}

TEST_F(RoomPicturesTest, TheWindowsDirtLiesOnTheGlassOnly) {
    const wf::Image dirt = wf::Image::load("Window_CleanerView_Window_Dirt.png");
    ASSERT_FALSE(dirt.empty());
    // The window's picture is 728 wide from design x 148: the frame left of the left
    // pane's glass (x 162) and between the panes (616 to 634) holds no dirt.
    auto clearColumns = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < dirt.height; ++y)
                if (dirt.at(x, y)[3] != 0) return false;
        return true;
    };
    const float perUnit = static_cast<float>(dirt.width) / 728.0f;
    EXPECT_TRUE(clearColumns(0, static_cast<int>(14 * perUnit))) << "the frame's left edge";
    EXPECT_TRUE(clearColumns(static_cast<int>(469 * perUnit), static_cast<int>(485 * perUnit))) << "the middle bar";
    EXPECT_TRUE(clearColumns(static_cast<int>(715 * perUnit), dirt.width)) << "the frame's right edge";
}

} // namespace
