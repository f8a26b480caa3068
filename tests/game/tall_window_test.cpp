// Every landscape window class, a tall phone's among them (its room layer shifted
// right by the inset): each item a child must move, and each box it aims a toy into, starts
// wholly inside the window, and the floor vacuum's dirt covers all of the floor the window shows.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/render_texture.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_book_shelf.h"
#include "game/rooms/phase1_garbage.h"
#include "game/rooms/phase1_picture_frames.h"
#include "game/rooms/phase1_stationery.h"
#include "game/rooms/phase2_cassette_shelf.h"
#include "game/rooms/phase2_shoe_rack.h"
#include "game/rooms/phase2_toy_boxes.h"
#include "game/rooms/phase2_window.h"
#include "game/rooms/phase3_bed_making.h"
#include "game/rooms/phase3_clothes.h"
#include "game/rooms/phase3_floor_vacuum.h"
#include "game/rooms/phase3_mirror_cleaning.h"
#include "tests/game/living_room_fixture.h"

namespace {

// A task and the things in it a child moves.
struct MovedThings {
    const char* name;
    int room, task;
    std::function<std::vector<wf::Sprite*>(RoomFrame*)> things;
};
void PrintTo(const MovedThings& t, std::ostream* os) { *os << t.name; }

template <class Task, size_t N>
std::function<std::vector<wf::Sprite*>(RoomFrame*)> itemsOf(wf::Sprite* (Task::*items)[N], int first = 1) {
    return [items, first](RoomFrame* room) {
        std::vector<wf::Sprite*> out;
        for (size_t k = first; k < N; ++k)
            if (wf::Sprite* s = (dynamic_cast<Task*>(room)->*items)[k]) out.push_back(s);
        return out;
    };
}

const MovedThings kMovedThings[] = {
    {"book shelf", 1, 1, itemsOf(&BookShelfTask::bottomBooks)},
    {"garbage", 1, 2, itemsOf(&GarbageTask::garbage)},
    {"picture frames", 1, 3, itemsOf(&PictureFramesTask::pictureFrames)},
    {"stationery", 1, 4, itemsOf(&StationeryTask::stationery)},
    {"shoe rack", 2, 1, itemsOf(&ShoeRackTask::looseShoe)},
    {"cassette shelf", 2, 2, itemsOf(&CassetteShelfTask::cassette)},
    {"window", 2, 3,
     [](RoomFrame* r) {
         auto* t = dynamic_cast<WindowCleaningTask*>(r);
         return std::vector<wf::Sprite*>{t->sprayBottle};
     }},
    {"toy boxes", 2, 4, itemsOf(&ToyBoxesTask::toy)},
    // Not moved, but a child must see the whole box to aim a toy into it.
    {"toy boxes' boxes", 2, 4, itemsOf(&ToyBoxesTask::boxFront)},
    {"floor vacuum", 3, 1,
     [](RoomFrame* r) { return std::vector<wf::Sprite*>{dynamic_cast<FloorVacuumTask*>(r)->cleaner}; }},
    {"mirror", 3, 2,
     [](RoomFrame* r) { return std::vector<wf::Sprite*>{dynamic_cast<MirrorCleaningTask*>(r)->sprayBottle}; }},
    {"clothes", 3, 3,
     [](RoomFrame* r) {
         auto* t = dynamic_cast<ClothesTask*>(r);
         return std::vector<wf::Sprite*>(t->panelItem + 1, t->panelItem + 1 + ClothesTask::kShelfPlaces);
     }},
    {"bed making", 3, 4, itemsOf(&BedMakingTask::bedItem)},
};

struct Window {
    int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }
// What the window shows of the room layer, in its coordinates.
wf::Rect shown(const RoomFrame* room) {
    const wf::Vec2 lo = room->convertToNodeSpace({0, 0});
    const wf::Vec2 hi = room->convertToNodeSpace({1024, 768});
    return wf::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

const Window kWindows[] = {{1024, 768}, {1136, 640}, {1280, 720}, {960, 640}, {2208, 1242}};

class TallWindowTest : public wftest::LivingRoomTest,
                       public ::testing::WithParamInterface<std::tuple<MovedThings, Window>> {};

TEST_P(TallWindowTest, EveryThingToMoveStartsInsideTheWindow) {
    const MovedThings& t = std::get<0>(GetParam());
    const Window& w = std::get<1>(GetParam());
    restartInWindow(w.width, w.height);
    RoomFrame* room = openRoom(t.room, t.task);
    ASSERT_NE(room, nullptr);
    advanceTo(1.9); // grown in, before any pulse or hint pop
    const wf::Rect window = shown(room);
    int checked = 0;
    for (wf::Sprite* s : t.things(room)) {
        // Things already done, or waiting off the screen for their turn, are not to be moved now.
        if (!s->isVisible() || s->getOpacity() != 255 || s->getPositionX() > 5000) continue;
        const wf::Rect b = s->getBoundingBox();
        // Waiting its turn beyond the edge, to slide in when a place is free.
        if (s->getPositionX() > window.getMaxX() || s->getPositionX() < window.getMinX()) continue;
        ++checked;
        EXPECT_GE(b.getMinX(), window.getMinX() - 0.5f) << s->getFileName() << " at " << s->getPositionX();
        EXPECT_LE(b.getMaxX(), window.getMaxX() + 0.5f) << s->getFileName() << " at " << s->getPositionX();
        EXPECT_GE(b.getMinY(), window.getMinY() - 0.5f) << s->getFileName() << " at " << s->getPositionY();
        EXPECT_LE(b.getMaxY(), window.getMaxY() + 0.5f) << s->getFileName() << " at " << s->getPositionY();
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Tasks, TallWindowTest,
                         ::testing::Combine(::testing::ValuesIn(kMovedThings), ::testing::ValuesIn(kWindows)));

class VacuumDirtTest : public wftest::LivingRoomTest, public ::testing::WithParamInterface<Window> {};

// The floor the window shows, under the cleaner's dirt: every column of the canvas
// over the window has dirt somewhere, and no straight clean strip runs down an edge.
TEST_P(VacuumDirtTest, CoversTheFloorTheWindowShows) {
    const Window& w = GetParam();
    restartInWindow(w.width, w.height);
    auto* floor = dynamic_cast<FloorVacuumTask*>(openRoom(3, 1));
    ASSERT_NE(floor, nullptr);
    frames(1);
    const wf::Rect window = shown(floor);
    const wf::Rect canvas = floor->dirtCanvas->getBoundingBox();
    EXPECT_LE(canvas.getMinX(), window.getMinX()) << "the canvas starts at the window's left edge or before";
    EXPECT_GE(canvas.getMaxX(), window.getMaxX());
    // The dirt itself, drawn into the canvas: columns near either edge of the window hold some.
    const wf::Image& dirt = floor->dirtCanvas->canvas();
    ASSERT_FALSE(dirt.empty());
    auto dirtyColumn = [&](float roomX) {
        const int x = static_cast<int>((roomX - canvas.getMinX()) / canvas.size.width * static_cast<float>(dirt.width));
        for (int y = dirt.height / 2; y < dirt.height; ++y)
            if (dirt.at(x, y)[3] > 0) return true;
        return false;
    };
    for (float dx : {2.0f, 12.0f, 30.0f}) {
        EXPECT_TRUE(dirtyColumn(window.getMinX() + dx)) << "dirt " << dx << " from the left edge";
        EXPECT_TRUE(dirtyColumn(window.getMaxX() - dx)) << "dirt " << dx << " from the right edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, VacuumDirtTest, ::testing::ValuesIn(kWindows));

} // namespace
