// Picking an item up, in every task whose items a child carries: the item in its
// hint pop (the one the game has just pointed at) takes the touch, and where items
// overlap the touch takes the one drawn on top under the finger.

#include <algorithm>
#include <functional>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_garbage.h"
#include "game/rooms/phase1_picture_frames.h"
#include "game/rooms/phase1_stationery.h"
#include "game/rooms/phase2_cassette_shelf.h"
#include "game/rooms/phase2_shoe_rack.h"
#include "game/rooms/phase2_toy_boxes.h"
#include "game/rooms/phase3_bed_making.h"
#include "game/rooms/phase3_clothes.h"
#include "tests/game/room_fixture.h"

namespace {

// A task of carried items: where it is, how many, and item k of the open room.
struct CarriedItems {
    const char* name;
    int room, task;
    std::function<int(RoomFrame*)> count;
    std::function<wf::Sprite*(RoomFrame*, int)> item;
};

void PrintTo(const CarriedItems& task, std::ostream* os) { *os << task.name; }

template <class Task, size_t N>
std::function<wf::Sprite*(RoomFrame*, int)> itemsOf(wf::Sprite* (Task::*items)[N]) {
    return [items](RoomFrame* room, int k) { return (dynamic_cast<Task*>(room)->*items)[k]; };
}
std::function<int(RoomFrame*)> fixed(int n) {
    return [n](RoomFrame*) { return n; };
}

const CarriedItems kTasks[] = {
    {"garbage", 1, 2, fixed(GarbageTask::kPieces), itemsOf(&GarbageTask::garbage)},
    {"picture frames", 1, 3, fixed(PictureFramesTask::kFrames), itemsOf(&PictureFramesTask::pictureFrames)},
    {"stationery", 1, 4, fixed(StationeryTask::kItems), itemsOf(&StationeryTask::stationery)},
    {"shoe rack", 2, 1, fixed(ShoeRackTask::kPairs), itemsOf(&ShoeRackTask::looseShoe)},
    {"cassette shelf", 2, 2, fixed(CassetteShelfTask::kPlaces), itemsOf(&CassetteShelfTask::cassette)},
    {"toy boxes", 2, 4, fixed(ToyBoxesTask::kToys), itemsOf(&ToyBoxesTask::toy)},
    {"clothes", 3, 3, [](RoomFrame* r) { return dynamic_cast<ClothesTask*>(r)->itemsOnShelf; },
     itemsOf(&ClothesTask::panelItem)},
    {"bed making", 3, 4, fixed(BedMakingTask::kItems), itemsOf(&BedMakingTask::bedItem)},
};

class PickUpTest : public wftest::RoomTest, public ::testing::WithParamInterface<CarriedItems> {
protected:
    // The task open and its items lying still, touch on.
    RoomFrame* openStill() {
        RoomFrame* room = openRoom(GetParam().room, GetParam().task);
        if (room) advanceTo(2.5); // touch is on, and the first hint tick comes at 3 s
        return room;
    }
    wf::Sprite* item(int k) { return GetParam().item(room(), k); }
    // An item waiting to be moved (the tasks show those in full) whose centre lies
    // in no other item's box.
    int itemStandingAlone() {
        const int n = GetParam().count(room());
        for (int k = 1; k <= n; ++k) {
            bool alone = item(k)->getOpacity() == 255;
            for (int j = 1; j <= n; ++j)
                if (j != k && item(j)->getBoundingBox().containsPoint(item(k)->getPosition())) alone = false;
            if (alone) return k;
        }
        return 0;
    }
};

TEST_P(PickUpTest, TheItemInItsHintPopTakesTheTouchAtItsOwnScale) {
    RoomFrame* room = openStill();
    ASSERT_NE(room, nullptr);
    const int k = itemStandingAlone();
    ASSERT_NE(k, 0);
    wf::Sprite* popping = item(k);
    const float restX = popping->getScaleX(), restY = popping->getScaleY();
    RoomFrame::pop(popping);
    frames(4); // swelling
    ASSERT_GT(popping->getScaleX(), restX);

    press(popping->getPosition());
    EXPECT_EQ(room->selectedItem, k) << "the child touches what flashes";
    EXPECT_EQ(popping->getNumberOfRunningActions(), 0) << "the pop stops";
    EXPECT_EQ(popping->getScaleX(), restX);
    EXPECT_EQ(popping->getScaleY(), restY);
    moveTo(popping->getPosition() + wf::Vec2(30, 30));
    EXPECT_EQ(popping->getScaleX(), restX) << "nothing swells it again while it follows the finger";
}

TEST_P(PickUpTest, AnItemOnItsWayRefusesTheTouchEvenWhenItAlsoPops) {
    RoomFrame* room = openStill();
    ASSERT_NE(room, nullptr);
    const int k = itemStandingAlone();
    ASSERT_NE(k, 0);
    wf::Sprite* moving = item(k);
    moving->runAction(wf::MoveBy::create(1.0f, wf::Vec2(0, 0))); // flying home, as far as a touch can tell
    RoomFrame::pop(moving);
    frames(2);
    press(moving->getPosition());
    EXPECT_EQ(room->selectedItem, 0);
}

TEST_P(PickUpTest, OfTwoItemsOnOneAnotherTheTouchTakesTheOneDrawnOnTop) {
    RoomFrame* room = openStill();
    ASSERT_NE(room, nullptr);
    const int n = GetParam().count(room);
    // The first item laid over the last: the last is drawn over it wherever both
    // have the same z-order, and the box of each holds the other's centre.
    wf::Sprite* first = item(1);
    wf::Sprite* last = item(n);
    ASSERT_EQ(first->getParent(), last->getParent());
    first->setLocalZOrder(last->getLocalZOrder());
    first->setPosition(last->getPosition());
    const auto& drawn = last->getParent()->getChildren();
    ASSERT_LT(std::find(drawn.begin(), drawn.end(), first), std::find(drawn.begin(), drawn.end(), last));
    press(last->getPosition());
    EXPECT_EQ(room->selectedItem, n);
}

INSTANTIATE_TEST_SUITE_P(Tasks, PickUpTest, ::testing::ValuesIn(kTasks), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

// The stationery's pencils cross on the desk, each in the other's tilted box.
struct CrossingPoint {
    const char* where;
    wf::Vec2 at;
    int taken;
};
const CrossingPoint kPencilCrossing[] = {
    {"where the blue pencil crosses over the pink", {265, 373}, 15},
    {"on the blue pencil's tip", {262, 320}, 15},
    {"on the pink pencil, clear of the blue within its box", {245, 420}, 14},
};

void PrintTo(const CrossingPoint& point, std::ostream* os) { *os << point.where; }

class PencilCrossingTest : public wftest::RoomTest, public ::testing::WithParamInterface<CrossingPoint> {};

TEST_P(PencilCrossingTest, TheTouchTakesThePencilUnderTheFinger) {
    auto* task = dynamic_cast<StationeryTask*>(openRoom(1, 4));
    ASSERT_NE(task, nullptr);
    advanceTo(3.0);
    press(GetParam().at);
    EXPECT_EQ(task->selectedItem, GetParam().taken) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(Points, PencilCrossingTest, ::testing::ValuesIn(kPencilCrossing));

} // namespace
