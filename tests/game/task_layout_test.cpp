// Each task's layout over its live scene: the built pictures where the task
// places them, in the desktop's 1024 x 768 window and in a tall phone's 1136 x 640
// (the book shelf's slots move apart there, the drawer's places and the room shift
// by the inset, the backgrounds and shelves are drawn for it). The rules are those
// a child's play rests on: neighbouring slots meet, loose pieces at rest lie
// apart, nothing reaches off the screen, the hand's demonstration starts on its
// piece and ends on its target, each tool's contact point lies on its picture,
// targets lie inside what holds them. Every point comes from the scene itself
// (a node's box, the hand's route, a held tool's probe), so a number changes in
// the task alone. A fault names the picture and the rule.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/panel/setting_panal.h"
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

using wf::Rect;
using wf::Sprite;
using wf::Vec2;

bool within(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
        inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}
// Overlapping by more than an edge: two pictures that only touch lie apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
        b.getMinY() < a.getMaxY();
}
std::string named(const Sprite* s) { return s ? s->getFileName() : std::string("(no sprite)"); }

// The room's background picture as drawn, read where the room places it: for
// furniture of the background (the shoe rack's boards) that no node shows.
class BackgroundPixels {
public:
    explicit BackgroundPixels(const Sprite* background)
        : image_(wf::Image::load(background->getFileName())), box_(background->getBoundingBox()) {}
    bool empty() const { return image_.empty(); }
    std::array<int, 3> at(float x, float y) const {
        // Clamped before the cast: a point off the picture reads its edge.
        const float fx = (x - box_.getMinX()) / box_.size.width * static_cast<float>(image_.width);
        const float fy = (box_.getMaxY() - y) / box_.size.height * static_cast<float>(image_.height);
        const uint8_t* p = image_.at(static_cast<int>(std::clamp(fx, 0.0f, static_cast<float>(image_.width - 1))),
                                     static_cast<int>(std::clamp(fy, 0.0f, static_cast<float>(image_.height - 1))));
        return {p[0], p[1], p[2]};
    }
    static int step(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    static bool alike(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) <= 8 && std::abs(a[1] - b[1]) <= 8 && std::abs(a[2] - b[2]) <= 8;
    }
    // The y within `reach` of `y`, nearest it, at which the picture changes colour
    // under nine in ten columns of [x0, x1]: the top edge of a board drawn there.
    std::optional<float> edgeNear(float x0, float x1, float y, float reach) const {
        for (float d = 0; d <= reach; d += 0.5f) {
            for (float at_y : {y - d, y + d}) {
                int columns = 0, changing = 0;
                for (float x = x0; x <= x1; x += 2.0f, ++columns)
                    changing += step(at(x, at_y + 2), at(x, at_y - 2)) > 60 ? 1 : 0;
                if (columns > 0 && changing * 10 >= columns * 9) return at_y;
            }
        }
        return std::nullopt;
    }
    // Below a board whose top edge is at `top`: the first y under it, at column x,
    // where the picture shows again what it shows just above the board.
    float underBoard(float x, float top) const {
        std::vector<std::array<int, 3>> above;
        for (float y = top + 4; y <= top + 12; y += 1.0f) above.push_back(at(x, y));
        for (float y = top - 3; y > top - 80; y -= 0.5f) {
            const auto c = at(x, y);
            for (const auto& a : above)
                if (alike(a, c)) return y;
        }
        return top - 80;
    }

private:
    wf::Image image_;
    Rect box_;
};

class TaskLayoutTest;
struct LayoutCase {
    const char* name;
    int room, task;
    void (TaskLayoutTest::*rules)(RoomFrame*);
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// A task, and whether it is played in a tall phone's window.
class TaskLayoutTest : public wftest::LivingRoomTest,
                       public ::testing::WithParamInterface<std::tuple<LayoutCase, bool>> {
public:
    // The hand's demonstration: where a round starts and where it ends, read off the
    // hand itself in steps of half a millisecond. A round ends on its target and
    // jumps back (a move of a millisecond) to its start, from where it glides on.
    struct Route {
        Vec2 from, to;
        bool found = false;
    };
    Route demonstration(RoomFrame* room) {
        // The headless host's frame is always 1/60 s; the director steps as it is told.
        auto step = [room] {
            wf::Director::getInstance()->mainLoop(0.0005f);
            return room->hand->getPosition();
        };
        Route route;
        Vec2 last = room->hand->getPosition();
        for (int i = 0; i < 2400 && !route.found; ++i) {
            Vec2 p = step();
            if (p.distance(last) <= 20.0f) {
                last = p;
                continue;
            }
            route.to = last;
            for (int j = 0; j < 10 && !route.found; ++j) {
                const Vec2 q = step();
                if (q.distance(p) < 2.0f) route = Route{p, route.to, true};
                p = q;
            }
        }
        EXPECT_TRUE(route.found) << "the hand's demonstration never starts a new round";
        return route;
    }
    void expectRoute(RoomFrame* room, const Sprite* start, const Sprite* end) {
        const Route r = demonstration(room);
        if (!r.found) return;
        EXPECT_TRUE(start->getBoundingBox().containsPoint(r.from))
            << "the hand's start (" << r.from.x << ", " << r.from.y << ") is not on " << named(start);
        EXPECT_TRUE(end->getBoundingBox().containsPoint(r.to))
            << "the hand's end (" << r.to.x << ", " << r.to.y << ") is not on " << named(end);
    }
    // What the window shows of the room layer, in its coordinates.
    static Rect shown(const RoomFrame* room) {
        const Vec2 lo = room->convertToNodeSpace({0, 0});
        const Vec2 hi = room->convertToNodeSpace({1024, 768});
        return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }
    void expectOnScreen(const RoomFrame* room, const Sprite* s, const char* what) {
        const Rect w = shown(room), b = s->getBoundingBox();
        EXPECT_TRUE(b.getMinX() >= w.getMinX() - 0.5f && b.getMaxX() <= w.getMaxX() + 0.5f &&
                    b.getMinY() >= w.getMinY() - 0.5f && b.getMaxY() <= w.getMaxY() + 0.5f)
            << named(s) << " (" << what << ") reaches off the screen";
    }
    void expectApart(const Sprite* a, const Sprite* b, const char* what) {
        EXPECT_FALSE(overlap(a->getBoundingBox(), b->getBoundingBox()))
            << named(a) << " and " << named(b) << " overlap " << what << ": a finger cannot take one";
    }

    // Takes `tool` at its middle and moves it a little: a tool's probe is placed by the move.
    void takeAndMove(RoomFrame* room, const Sprite* tool, Vec2 by = {-30, 20}) {
        press(onScreen(tool->getPosition()));
        moveTo(onScreen(tool->getPosition() + by));
        ASSERT_NE(room->selectedItem, 0) << named(tool) << " could not be taken";
    }

    // --- the study ---------------------------------------------------------------
    void bookShelf(RoomFrame* room) {
        auto* t = dynamic_cast<BookShelfTask*>(room);
        ASSERT_NE(t, nullptr);
        const Rect window = shown(room);
        for (int s = 1; s <= BookShelfTask::kShelfSlots; ++s) {
            const Rect b = t->shelfBooks[s]->getBoundingBox();
            EXPECT_LE(b.getMaxY(), window.getMaxY() + 0.5f)
                << named(t->shelfBooks[s]) << " in slot " << s << " reaches above the screen";
            // A compartment's slots run right to left; a finger between two books is over a slot.
            if ((s - 1) % 4 == 0) continue;
            const Rect right = t->shelfBooks[s - 1]->getBoundingBox();
            EXPECT_GE(b.getMaxX(), right.getMinX())
                << named(t->shelfBooks[s]) << ": a gap between slots " << s - 1 << " and " << s;
        }
        advanceTo(1.9); // grown in
        for (int i = 1; i < 4; ++i) expectApart(t->bottomBooks[i], t->bottomBooks[i + 1], "at rest on the low shelf");
        expectRoute(room, t->bottomBooks[1], t->shelfBooks[2]);
    }

    void garbage(RoomFrame* room) {
        auto* t = dynamic_cast<GarbageTask*>(room);
        ASSERT_NE(t, nullptr);
        advanceTo(1.9); // grown in, before the bin's first beckon
        for (int k = 1; k <= GarbageTask::kPieces; ++k) {
            const Rect b = t->garbage[k]->getBoundingBox();
            EXPECT_GE(std::min(b.size.width, b.size.height), 90.0f)
                << named(t->garbage[k]) << " (piece " << k << ") is smaller than 90 at rest: too small for a finger";
        }
        expectRoute(room, t->garbage[1], t->dustBin);
    }

    // Every shuffle of the shelf and every painting, as the draws fall.
    void pictureFrames(RoomFrame*) {
        std::set<std::vector<float>> orders;
        std::set<std::string> paintings;
        for (uint32_t seed = 1; seed <= 60 && (orders.size() < 4 || paintings.size() < 8); ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            wf::seedRandom(seed);
            auto* t = dynamic_cast<PictureFramesTask*>(openRoom(1, 3));
            ASSERT_NE(t, nullptr);
            advanceTo(1.9);
            std::vector<float> order;
            for (int i = 1; i <= PictureFramesTask::kFrames; ++i) {
                order.push_back(t->frameHomes[i].x);
                paintings.insert(t->pictureFrames[i]->getFileName());
                expectOnScreen(t, t->pictureFrames[i], "on the low shelf");
                for (int j = i + 1; j <= PictureFramesTask::kFrames; ++j)
                    expectApart(t->pictureFrames[i], t->pictureFrames[j], "on the low shelf");
                const Rect outline = t->wallTargets[i]->getBoundingBox();
                EXPECT_LE(outline.getMaxY(), shown(t).getMaxY() + 0.5f)
                    << named(t->wallTargets[i]) << " reaches above the screen";
                if (i < PictureFramesTask::kFrames) {
                    EXPECT_LT(outline.getMaxX(), t->wallTargets[i + 1]->getBoundingBox().getMinX())
                        << named(t->wallTargets[i]) << " and " << named(t->wallTargets[i + 1])
                        << " meet on the wall: two outlines would show in the middle";
                }
            }
            orders.insert(order);
            if (HasFailure()) return; // one draw's faults are enough to read
        }
        EXPECT_EQ(orders.size(), 4u) << "every shuffle of the shelf seen";
        EXPECT_EQ(paintings.size(), 8u) << "every painting seen";
    }

    void stationery(RoomFrame* room) {
        auto* t = dynamic_cast<StationeryTask*>(room);
        ASSERT_NE(t, nullptr);
        advanceTo(1.9);
        // Loose book 2 lies at a random tilt: the hand starts on it at every one.
        Sprite* book = t->stationery[2];
        const Route r = demonstration(room);
        ASSERT_TRUE(r.found);
        EXPECT_TRUE(t->stationery[1]->getBoundingBox().containsPoint(r.to))
            << "the hand's end is not on " << named(t->stationery[1]) << " in the drawer";
        const float tilt = book->getRotation();
        for (int degrees = 0; degrees < 360; ++degrees) {
            book->setRotation(static_cast<float>(degrees));
            if (!book->getBoundingBox().containsPoint(r.from)) {
                ADD_FAILURE() << "the hand's start leaves " << named(book) << " when it lies at " << degrees
                              << " degrees";
                break;
            }
        }
        book->setRotation(tilt);
        // Sketch pens and pencils lie side by side in the drawer, a pencil's place step apart.
        const float placeStep = t->stationerySlots[12].x - t->stationerySlots[11].x;
        ASSERT_GT(placeStep, 0.0f);
        for (int i = 3; i <= StationeryTask::kItems; ++i) {
            if (i >= 7 && i <= 10) continue; // the colours lie in a heap of their own
            const float width = t->stationery[i]->getContentSize().width * t->stationery[i]->getScaleX();
            EXPECT_LE(width, 1.45f * placeStep)
                << named(t->stationery[i]) << " is too wide for drawer places " << placeStep << " apart";
        }
    }

    // --- the living room ---------------------------------------------------------
    void shoeRack(RoomFrame* room) {
        auto* t = dynamic_cast<ShoeRackTask*>(room);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(room->background, nullptr);
        const BackgroundPixels rack(room->background);
        ASSERT_FALSE(rack.empty()) << named(room->background);
        for (int i = 1; i <= ShoeRackTask::kPairs; ++i) {
            const Rect a = t->rackShoe[i]->getBoundingBox(), b = t->rackSlot[i]->getBoundingBox();
            // The upper shoe of the pair stands on the board; the other a few units in front of its edge.
            const Rect& upper = a.getMinY() >= b.getMinY() ? a : b;
            const Rect& lower = a.getMinY() >= b.getMinY() ? b : a;
            const float w = upper.size.width;
            const auto top = rack.edgeNear(upper.getMinX() + w / 4, upper.getMaxX() - w / 4, upper.getMinY(), 2.0f);
            if (!top) {
                ADD_FAILURE() << named(t->rackShoe[i]) << " (pair " << i << ") does not stand on a board of "
                              << named(room->background) << ": no board's top within 2 of its bottom at y "
                              << upper.getMinY();
                continue;
            }
            const float front = rack.underBoard(lower.getMidX(), *top);
            EXPECT_GE(lower.getMinY(), front)
                << named(t->rackShoe[i]) << " (pair " << i << ") sinks below its board's front edge (its bottom at "
                << lower.getMinY() << ", the board's edge at " << front << ")";
        }
    }

    void cassetteShelf(RoomFrame* room) {
        auto* t = dynamic_cast<CassetteShelfTask*>(room);
        ASSERT_NE(t, nullptr);
        advanceTo(1.9);
        const Rect shelf = t->cdShelf->getBoundingBox();
        for (int j = 1; j <= CassetteShelfTask::kPlaces; ++j) {
            const Rect place = t->cassetteSlot[j]->getBoundingBox();
            EXPECT_TRUE(within(place, shelf))
                << "cassette place " << j << " (" << named(t->cassetteSlot[j]) << ") leaves " << named(t->cdShelf);
            // Places run right to left.
            if (j > 1) {
                EXPECT_LT(place.getMaxX(), t->cassetteSlot[j - 1]->getBoundingBox().getMinX())
                    << "shelved cassettes on places " << j - 1 << " and " << j << " overlap";
            }
        }
        expectRoute(room, t->cassette[2], t->cassetteSlot[2]);
    }

    // Both tools' contact points on their pictures: the bottle's as it is taken,
    // the wiper's once the spray pass has foamed the glass.
    void toolsTouchWithTheirPictures(RoomFrame* room, SprayAndWipe* glass, const Sprite* wiper) {
        advanceTo(2.1); // touch is on
        takeAndMove(room, glass->sprayBottle);
        const Vec2 nozzle = glass->toolProbe->getPosition();
        EXPECT_TRUE(glass->sprayBottle->getBoundingBox().containsPoint(nozzle))
            << "the spray bottle's nozzle point lies outside " << named(glass->sprayBottle);
        const Vec2 reach = nozzle - room->convertToNodeSpace(fingers[0]);
        for (size_t i = 1; i < glass->foamPoint.size() && room->selectedItem != 0; ++i)
            moveTo(onScreen(glass->foamPoint[i] - reach));
        lift();
        advance(1.2); // the wiper pops in
        takeAndMove(room, wiper);
        EXPECT_TRUE(wiper->getBoundingBox().containsPoint(glass->toolProbe->getPosition()))
            << "the wiper's contact point lies outside " << named(wiper);
        lift();
    }

    void window(RoomFrame* room) {
        auto* t = dynamic_cast<WindowCleaningTask*>(room);
        ASSERT_NE(t, nullptr);
        // Right after the build every bubble is at its own size; then they breathe.
        const Rect glass = t->windowGlass->getBoundingBox();
        for (int i = 1; i <= WindowCleaningTask::kFoamSpots; ++i) {
            EXPECT_TRUE(within(t->foamBubble[i]->getBoundingBox(), glass))
                << "the bubble of spot " << i << " reaches out of " << named(t->windowGlass);
        }
        toolsTouchWithTheirPictures(room, t, t->wiper);
    }

    void toyBoxes(RoomFrame* room) {
        auto* t = dynamic_cast<ToyBoxesTask*>(room);
        ASSERT_NE(t, nullptr);
        advanceTo(1.95); // the toys and boxes pop in from 1.5 s
        expectRoute(room, t->toy[1], t->boxFront[1]);
    }

    // --- the bedroom -------------------------------------------------------------
    void floorVacuum(RoomFrame* room) {
        auto* t = dynamic_cast<FloorVacuumTask*>(room);
        ASSERT_NE(t, nullptr);
        const Rect dirt = t->floorDirt->getBoundingBox();
        for (int k = 1; k <= FloorVacuumTask::kMarkers; ++k) {
            EXPECT_TRUE(dirt.containsPoint(t->floorMarker[k]->getPosition()))
                << named(t->floorDirt) << " does not cover checkpoint " << k;
        }
        advanceTo(2.1);
        takeAndMove(room, t->cleaner);
        EXPECT_TRUE(t->cleaner->getBoundingBox().containsPoint(t->eraser->getPosition()))
            << "the vacuum cleaner's nozzle lies outside " << named(t->cleaner);
        lift();
    }

    void mirror(RoomFrame* room) {
        auto* t = dynamic_cast<MirrorCleaningTask*>(room);
        ASSERT_NE(t, nullptr);
        const Rect dirt = t->mirrorDirt->getBoundingBox();
        for (int i = 1; i <= MirrorCleaningTask::kFoamSpots; ++i) {
            EXPECT_TRUE(dirt.containsPoint(t->foamPoint[i]))
                << named(t->mirrorDirt) << " does not cover foam spot " << i;
        }
        advanceTo(1.9); // the bottle grown in
        // Its shadow shows under it: the shadow reaches below the bottle.
        const Rect bottle = t->sprayBottle->getBoundingBox();
        const Rect shadow = t->sprayShadow->getBoundingBox();
        const Vec2 shadowFoot = t->convertToNodeSpace(t->sprayBottle->convertToWorldSpace(shadow.origin));
        EXPECT_LT(shadowFoot.y, bottle.getMinY())
            << named(t->sprayShadow) << " does not show under " << named(t->sprayBottle);
        toolsTouchWithTheirPictures(room, t, t->sponge);
    }

    void clothes(RoomFrame* room) {
        auto* t = dynamic_cast<ClothesTask*>(room);
        ASSERT_NE(t, nullptr);
        advanceTo(1.9); // grown in
        for (int i = 1; i < ClothesTask::kShelfPlaces; ++i)
            expectApart(t->panelItem[i], t->panelItem[i + 1], "at rest on the shelf");
        // Every dress hangs where the empty hanger was, on either hanger: their tops (the hook) within 16.
        const int lastTarget = t->itemsOnShelf + 2;
        for (int h = 1; h <= 2; ++h) {
            const float hook = t->hangerStick[h]->getBoundingBox().getMaxY();
            for (int j = 7; j <= lastTarget; ++j) {
                Sprite* dress = t->slotItem[j];
                const Vec2 was = dress->getPosition();
                dress->setPosition(t->slotPos[6 + h]);
                EXPECT_LE(std::abs(dress->getBoundingBox().getMaxY() - hook), 16.0f)
                    << named(dress) << " on hanger " << h << " hangs away from " << named(t->hangerStick[h])
                    << "'s hook";
                dress->setPosition(was);
            }
        }
        for (int j = 7; j <= lastTarget; ++j) {
            for (int k = 7; k <= lastTarget; ++k) {
                Sprite *one = t->slotItem[j], *two = t->slotItem[k];
                const Vec2 wasOne = one->getPosition(), wasTwo = two->getPosition();
                one->setPosition(t->slotPos[7]);
                const Rect first = one->getBoundingBox();
                two->setPosition(t->slotPos[8]);
                EXPECT_FALSE(overlap(first, two->getBoundingBox()))
                    << named(one) << " and " << named(two) << " overlap on the two hangers";
                one->setPosition(wasOne);
                two->setPosition(wasTwo);
            }
        }
        // Each basket place lies inside its basket.
        for (int j = 1; j <= 6; ++j) {
            const Rect place = t->slotItem[j]->getBoundingBox();
            const bool inOne = within(place, t->basketSprite[1]->getBoundingBox());
            const bool inTwo = within(place, t->basketSprite[2]->getBoundingBox());
            EXPECT_TRUE(inOne || inTwo) << "basket place " << j << " (" << named(t->slotItem[j])
                                        << ") is outside its basket";
        }
        // The nappy basket stays clear of the panel's Next button (it may reach 30 into its box).
        ASSERT_NE(t->panel, nullptr);
        ASSERT_NE(t->panel->nextItem, nullptr);
        const Rect next = t->panel->nextItem->getBoundingBox();
        const Vec2 nextLow = t->convertToNodeSpace(t->panel->nextItem->getParent()->convertToWorldSpace(next.origin));
        EXPECT_LE(t->basketSprite[2]->getBoundingBox().getMaxY(), nextLow.y + 30.0f)
            << named(t->basketSprite[2]) << " (the nappy basket) reaches into the Next button";
        expectRoute(room, t->panelItem[1], t->slotItem[1]);
    }

    void bedMaking(RoomFrame* room) {
        auto* t = dynamic_cast<BedMakingTask*>(room);
        ASSERT_NE(t, nullptr);
        advanceTo(1.9); // grown in
        // The outline pulses; the pillow must fit it at its smallest.
        Rect outline = t->pillowOutline->getBoundingBox();
        for (int f = 0; f < 30; ++f) {
            frames(1);
            const Rect o = t->pillowOutline->getBoundingBox();
            if (o.size.width < outline.size.width) outline = o;
        }
        const Rect pillow = t->bedItem[BedMakingTask::kPillow]->getBoundingBox();
        EXPECT_TRUE(pillow.size.width <= outline.size.width + 20 && pillow.size.height <= outline.size.height + 20)
            << named(t->bedItem[BedMakingTask::kPillow]) << " is larger than its outline " << named(t->pillowOutline);
        expectRoute(room, t->bedItem[3], t->basketBack);
    }
};

const LayoutCase kCases[] = {
    {"book shelf", 1, 1, &TaskLayoutTest::bookShelf},
    {"garbage", 1, 2, &TaskLayoutTest::garbage},
    {"picture frames", 1, 3, &TaskLayoutTest::pictureFrames},
    {"stationery", 1, 4, &TaskLayoutTest::stationery},
    {"shoe rack", 2, 1, &TaskLayoutTest::shoeRack},
    {"cassette shelf", 2, 2, &TaskLayoutTest::cassetteShelf},
    {"window", 2, 3, &TaskLayoutTest::window},
    {"toy boxes", 2, 4, &TaskLayoutTest::toyBoxes},
    {"floor vacuum", 3, 1, &TaskLayoutTest::floorVacuum},
    {"mirror", 3, 2, &TaskLayoutTest::mirror},
    {"clothes", 3, 3, &TaskLayoutTest::clothes},
    {"bed making", 3, 4, &TaskLayoutTest::bedMaking},
};

TEST_P(TaskLayoutTest, KeepsItsLayoutRules) {
    const auto& [c, tallPhone] = GetParam();
    if (tallPhone) restartInWindow(1136, 640);
    RoomFrame* room = openRoom(c.room, c.task);
    ASSERT_NE(room, nullptr);
    (this->*c.rules)(room);
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskLayoutTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<LayoutCase, bool>>& info) {
                             std::string name = std::get<0>(info.param).name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return std::get<1>(info.param) ? name + "_tall_phone" : name;
                         });

// On a tall phone the room layer moves right by the inset and the window shows
// the inset's width more on either side: every picture drawn for that screen
// (the backgrounds, the low shelf, the desk's) covers the window from edge to edge.
class TallPicturesTest : public wftest::LivingRoomTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    static void tallPictures(const wf::Node* node, std::vector<const Sprite*>& out) {
        for (const wf::Node* child : node->getChildren()) {
            const auto* s = dynamic_cast<const Sprite*>(child);
            if (s && s->getFileName().find("_I5.") != std::string::npos) out.push_back(s);
            tallPictures(child, out);
        }
    }
};

TEST_P(TallPicturesTest, CoverTheWindow) {
    const auto [roomNumber, task] = GetParam();
    restartInWindow(1136, 640);
    RoomFrame* room = openRoom(roomNumber, task);
    ASSERT_NE(room, nullptr);
    const Rect window = TaskLayoutTest::shown(room);
    std::vector<const Sprite*> pictures;
    tallPictures(room, pictures);
    EXPECT_FALSE(pictures.empty()) << "the task shows no picture drawn for a tall phone";
    for (const Sprite* s : pictures) {
        const Rect b = s->getBoundingBox();
        EXPECT_TRUE(b.getMinX() <= window.getMinX() + 0.5f && b.getMaxX() >= window.getMaxX() - 0.5f)
            << named(s) << " does not cover the window when the room is shifted by the inset (it spans " << b.getMinX()
            << " to " << b.getMaxX() << ", the window " << window.getMinX() << " to " << window.getMaxX() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Tasks, TallPicturesTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3}, std::pair{1, 4},
                                           std::pair{2, 1}, std::pair{2, 2}, std::pair{2, 3}, std::pair{2, 4},
                                           std::pair{3, 1}, std::pair{3, 2}, std::pair{3, 3}, std::pair{3, 4}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "room_" + std::to_string(info.param.first) + "_task_" +
                                 std::to_string(info.param.second);
                         });

} // namespace
