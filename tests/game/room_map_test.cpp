// The room map: the tap areas and their tie-breaks, the tap rule on the running
// map (finger travel, the monkey markers), dragging with its clamps, the rooms'
// finished looks from the completion flags, the task hints, the buttons, the
// back key, and the tall-phone layout.

#include <cmath>
#include <limits>
#include <set>

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/rooms/building.h"
#include "game/screens/baby_main_screen.h"
#include "game/screens/level_screen.h"
#include "game/screens/scene_changes.h"
#include "tests/game/title_map_fixture.h"

namespace {

using wftest::TitleMapTest;

TEST(LevelTapAreas, EveryAreaChoosesItsTaskAtItsCentre) {
    for (const LevelTapArea& area : levelTapAreas()) {
        const wf::Vec2 centre{area.rect.getMidX(), area.rect.getMidY()};
        EXPECT_EQ(levelTaskAt(area.room, centre), area.task)
            << "room " << area.room << " at " << centre.x << "," << centre.y;
    }
}

TEST(LevelTapAreas, OverlapsGoToTheEarlierAreaAndGapsToNone) {
    struct Case {
        int room;
        wf::Vec2 offset;
        int task;
    };
    const Case cases[] = {
        {1, {250, 165}, 1},                        // areas 1 and 3 of the study
        {1, {0, -165}, 2},                         // areas 2 and 5
        {1, {-230, 0}, 3},                         // the small area left of the centre
        {1, {-280, -50}, 3},                       // its corner: edges count
        {1, {330, 300}, 3},                        // the far corner of the area above right
        {1, {-300, 200}, 0}, {2, {300, 25}, 1},    // areas 1 and 3 of the living room
        {2, {-50, 100}, 2},                        // the edge shared by areas 2 and 3
        {2, {-400, 0}, 0},   {3, {-300, -135}, 1}, // areas 1 and 2 of the bedroom
        {3, {-275, 75}, 2},                        // areas 2 and 3
        {3, {100, 0}, 0},    {4, {0, 0}, 0},       // no such room
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelTaskAt(c.room, c.offset), c.task)
            << "room " << c.room << " at " << c.offset.x << "," << c.offset.y;
}

// Nodes of the dump that show `file`, wherever they are in the tree.
void collect(const nlohmann::json& node, const std::string& file, std::vector<nlohmann::json>& out) {
    if (node.contains("file") && node["file"] == file) out.push_back(node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect(child, file, out);
}

class RoomMapTest : public TitleMapTest {
protected:
    // The map as it is built when coming back from `room` (0: as from the title, descending).
    LevelScreen* openMap(int room) {
        if (!wf::EngineHost::isStarted()) {
            start(&app);
            frames(1);
        }
        isMainScreen = room == 0;
        Level_Showing = room;
        runScene(createRoomMapScene());
        return screen<LevelScreen>();
    }
    std::vector<nlohmann::json> dumped(const std::string& file) const {
        std::vector<nlohmann::json> out;
        collect(dump()["tree"], file, out);
        return out;
    }
    bool pictureBuilt(LevelScreen* map, int room) const {
        return map && map->roomPictures[room]->getContentSize().width > 0;
    }
    void checkTapsAgainstTheDump(LevelScreen* map, const std::string& shotName);
    // The game started in a 1136 x 640 window, a tall phone with its inset.
    void startOnATallPhone() {
        options.windowWidth = 1136;
        options.windowHeight = 640;
        start(&app);
        frames(1);
    }
};

TEST_F(RoomMapTest, AFingerThatTravelsMoreThan15UnitsNeverChooses) {
    struct Case {
        float travel;
        bool chooses;
    };
    for (const Case c : {Case{0, true}, Case{15, true}, Case{16, false}, Case{40, false}}) {
        SCOPED_TRACE(c.travel);
        LevelScreen* map = openMap(1);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(pictureBuilt(map, 1)) << "Level1_Dirty_Room.png not built";
        const wf::Vec2 p = map->roomPictures[1]->getPosition() + wf::Vec2(300, 40);
        down(p.x, p.y);
        frames(1);
        move(p.x + c.travel, p.y);
        frames(1);
        up(p.x + c.travel, p.y);
        frames(1);
        EXPECT_EQ(Level_Showing, c.chooses ? 1 : 0);
        if (c.chooses) {
            EXPECT_EQ(WhichLevel, 1);
            EXPECT_EQ(Sub_Level, 1);
            EXPECT_FALSE(map->isTouchEnabled());
            EXPECT_FALSE(map->isBackKeyEnabled());
        }
        Level_Showing = 0;
        WhichLevel = 0;
        Sub_Level = 0;
    }
}

TEST_F(RoomMapTest, ASecondTapBeforeTheRoomOpensAndAMissDoNothing) {
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(pictureBuilt(map, 1)) << "Level1_Dirty_Room.png not built";
    const wf::Vec2 centre = map->roomPictures[1]->getPosition();
    clearTrace();
    tap(centre.x - 300, centre.y + 200); // inside the picture, in no area
    frames(1);
    EXPECT_EQ(Level_Showing, 0);
    bool logged = false;
    for (const auto& e : traceEvents("log")) logged = logged || e["text"].get<std::string>().rfind("ccp(POSX*", 0) == 0;
    EXPECT_TRUE(logged);

    tap(centre.x + 300, centre.y + 40);
    frames(1);
    ASSERT_EQ(Sub_Level, 1);
    map->setTouchOn(); // even with touches forced back on, the chosen room blocks the tap
    tap(centre.x + 160, centre.y - 225);
    frames(1);
    EXPECT_EQ(Sub_Level, 1);
    EXPECT_EQ(WhichLevel, 1);
}

TEST_F(RoomMapTest, TheMonkeyAnswersATapOnItselfBeforeTheTaskAreas) {
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(pictureBuilt(map, 1)) << "map pictures not built";
    const wf::Vec2 marker = map->characterMarkers[1]->getPosition();
    EXPECT_EQ(marker, map->roomPictures[1]->getPosition() + wf::Vec2(-200, -180));
    // The monkey's middle, as it is drawn.
    const wf::Rect drawn = map->characters[1]->getBoundingBox();
    const wf::Vec2 monkey = map->roomViews[1]->convertToWorldSpace({drawn.getMidX(), drawn.getMidY()});
    const double t = now();
    tap(monkey.x, monkey.y);
    frames(1);
    EXPECT_EQ(Level_Showing, 0);
    EXPECT_EQ(effectsPlayed("monkey tap_1.mp3", t) + effectsPlayed("monkey tap_2.mp3", t), 1);
    EXPECT_FALSE(map->charactersReady);
    advance(2.0);
    EXPECT_TRUE(map->charactersReady);
}

TEST_F(RoomMapTest, MonkeysLookAboutTogetherThenStandAgain) {
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->characters[1] && map->characters[1]->isLoaded()) << "Level_Monkey.json not built";
    EXPECT_EQ(map->characters[3]->getPosition(), wf::Vec2(900, 10));
    EXPECT_EQ(map->characterShadows[2]->getParent(), map->characters[2]);
    advance(3.05);
    EXPECT_FALSE(map->charactersReady);
    advance(2.0);
    EXPECT_TRUE(map->charactersReady);
    for (int room = 1; room <= kRoomCount; ++room) {
        EXPECT_EQ(map->characters[room]->getCurrentAnimationName(1), "Left") << room;
        EXPECT_EQ(map->characterShadows[room]->getCurrentAnimationName(1), "Left") << room;
    }
}

TEST_F(RoomMapTest, DraggingMovesBuildingPicturesAndMarkersAndStopsAtTheClamps) {
    struct Case {
        float startY, fingerDy, endY;
    };
    const Case cases[] = {
        {-770, 300, -770},    // below room 1: clamped
        {-770, -600, -1370},  // down to room 2
        {-1800, -600, -2000}, // below the bedroom's floor: clamped, the bedroom whole on the screen
        {-2000, 603, -1397},
    };
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    for (const Case& c : cases) {
        map->setBuildingY(c.startY);
        const float from = c.fingerDy > 0 ? 100.0f : 700.0f;
        drag(512, from, 512, from + c.fingerDy, 0.5);
        frames(1);
        EXPECT_EQ(map->buildingY(), c.endY) << c.startY << " by " << c.fingerDy;
        EXPECT_EQ(map->roomPictures[1]->getPosition(), wf::Vec2(512, c.endY + 1160));
        EXPECT_EQ(map->roomPictures[2]->getPosition(), wf::Vec2(512, c.endY + 1750));
        EXPECT_EQ(map->roomPictures[3]->getPosition(), wf::Vec2(512, c.endY + 2390));
        EXPECT_EQ(map->characterMarkers[3]->getPosition(), wf::Vec2(512 + 290, c.endY + 2390 - 180));
    }
    EXPECT_EQ(Level_Showing, 0) << "no drag was a tap";
}

// Whatever a host lets through, the map keeps its building on screen and its
// rooms choosable: a finger far off the screen or at a point that is not a number.
TEST_F(RoomMapTest, AFingerFarOffOrNotANumberLeavesTheMapWhole) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const wf::Vec2 points[] = {{512, 3e9f}, {512, -3e9f}, {3e9f, 100}, {512, nan}, {nan, nan}, {512, inf}};
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    auto touchAt = [](wf::Vec2 p) {
        wf::Touch t;
        t.location = t.startLocation = t.previousLocation = p;
        return wf::Touches{t};
    };
    for (const wf::Vec2& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        map->setBuildingY(-770);
        map->onTouchesBegan(touchAt({512, 100}));
        map->onTouchesMoved(touchAt(p));
        map->onTouchesBegan(touchAt(p));
        map->onTouchesMoved(touchAt({512, 120}));
        map->onTouchesEnded(touchAt(p));
        EXPECT_TRUE(std::isfinite(map->buildingY()));
        EXPECT_GE(map->buildingY(), LevelScreen::kBuildingBottom);
        EXPECT_LE(map->buildingY(), -770);
        EXPECT_EQ(Level_Showing, 0);
    }
    // The rooms are still where a finger can choose them.
    map->setBuildingY(-770);
    const wf::Vec2 p = map->roomPictures[1]->getPosition() + wf::Vec2(300, 40);
    tap(p.x, p.y);
    frames(1);
    EXPECT_EQ(Sub_Level, 1);
}

TEST_F(RoomMapTest, ReturningFromARoomRestsOnThatRoom) {
    const float expected[4] = {0, -770, -1370, -2000};
    for (int room = 1; room <= kRoomCount; ++room) {
        LevelScreen* map = openMap(room);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->buildingY(), expected[room]);
        EXPECT_EQ(Level_Showing, 0);
        EXPECT_TRUE(isLevelScreen);
        advance(0.5);
        screenshot("map_room" + std::to_string(room));
    }
}

// Taps on the running map, at each room's rest height, in window points worked out by hand
// from the room pictures (centred at 512 and 390, 380 and 390 at rest) and the room views: a
// few points in every task area, points on the objects a child sees, and the points that
// used to open the room below or nothing. Room 0: no task, and no other room opens either.
struct MapTap {
    int restingOn;
    wf::Vec2 point;
    int room, task;
    const char* what;
};
const MapTap kMapTaps[] = {
    {1, {620, 300}, 1, 1, "book shelf area, lower left"},
    {1, {900, 560}, 1, 1, "book shelf area, upper right"},
    {1, {679, 448}, 1, 1, "the book case"},
    {1, {480, 100}, 1, 2, "dust area, lower left"},
    {1, {860, 230}, 1, 2, "dust area, upper right"},
    {1, {609, 183}, 1, 2, "the dust bin"},
    {1, {742, 159}, 1, 2, "the dust"},
    {1, {700, 600}, 1, 3, "wall painting area, lower left, on the painting"},
    {1, {700, 580}, 1, 1, "the bookcase's top, inside the painting's area: the bookcase"},
    {1, {835, 685}, 1, 3, "wall painting area, top right"},
    {1, {702, 630}, 1, 3, "the painting on the wall"},
    {1, {266, 380}, 1, 3, "the fallen painting"},
    {1, {320, 430}, 1, 3, "fallen painting area, top right"},
    {1, {400, 215}, 1, 4, "desk area, bottom"},
    {1, {560, 410}, 1, 4, "desk area, top right"},
    {1, {436, 334}, 1, 4, "the chair"},
    {1, {30, 400}, 0, 0, "the sky beside the building"},
    {1, {660, 640}, 1, 3, "the wall painting's left part, outside its area"},
    {2, {730, 240}, 2, 1, "shoe area, lower left"},
    {2, {900, 420}, 2, 1, "shoe area, top, where the window area begins"},
    {2, {829, 303}, 2, 1, "the shoe rack"},
    {2, {270, 340}, 2, 2, "television area, lower left"},
    {2, {455, 620}, 2, 2, "television area, top right"},
    {2, {348, 493}, 2, 2, "the television"},
    {2, {490, 390}, 2, 3, "window area, lower left, beside the television's table"},
    {2, {900, 660}, 2, 3, "window area, under the ceiling"},
    {2, {605, 529}, 2, 3, "the window"},
    {2, {170, 100}, 2, 4, "toy area, near the floor's front"},
    {2, {455, 295}, 2, 4, "toy area, top right"},
    {2, {200, 220}, 2, 4, "the sofa"},
    {2, {446, 231}, 2, 4, "the drum"},
    {2, {300, 60}, 0, 0, "the study's ceiling below: no longer the toys"},
    {2, {504, 144}, 2, 4, "the ball, outside every area"},
    {2, {584, 315}, 2, 4, "the duck"},
    {2, {494, 325}, 2, 4, "the car"},
    {2, {610, 160}, 2, 4, "the xylophone"},
    {2, {671, 160}, 2, 4, "just right of the xylophone: a near miss"},
    {2, {544, 248}, 2, 4, "the round table"},
    {2, {741, 139}, 2, 2, "the second cassette, by the shoe rack"},
    {3, {337, 180}, 3, 1, "the middle of the vacuum area"},
    {3, {246, 150}, 3, 1, "the vacuum cleaner's lower half"},
    {3, {247, 213}, 3, 1, "the vacuum cleaner"},
    {3, {405, 194}, 3, 1, "the floor dirt"},
    {3, {170, 100}, 3, 1, "vacuum area, lower left"},
    {3, {505, 265}, 3, 1, "vacuum area, top right"},
    {3,
     {684, 194},
     3,
     1,
     "the rug right of the dirt, in the dirt's picture: the bedroom's floor, not the living room's window"},
    {3, {120, 250}, 3, 2, "mirror area, lower left"},
    {3, {255, 530}, 3, 2, "mirror area, top right, over the clothes area"},
    {3, {170, 389}, 3, 2, "the mirror"},
    {3, {300, 400}, 3, 3, "clothes area, lower left"},
    {3, {505, 685}, 3, 3, "clothes area, top right"},
    {3, {341, 460}, 3, 3, "the clothes shelf"},
    {3, {670, 270}, 3, 4, "bed area, lower left"},
    {3, {920, 690}, 3, 4, "bed area, top right"},
    {3, {822, 386}, 3, 4, "the bed"},
    {3, {600, 20}, 2, 3, "the living room's window area below the bedroom"},
    {3, {582, 254}, 3, 4, "the yellow shirt on the rug, outside every area"},
    {3, {555, 393}, 3, 3, "the desk, beside the clothes shelf"},
};

TEST_F(RoomMapTest, TapsOnTheRunningMapOpenTheTaskOfTheRoomTheChildSees) {
    for (const MapTap& c : kMapTaps) {
        SCOPED_TRACE(testing::Message() << "resting on room " << c.restingOn << ", " << c.what << " (" << c.point.x
                                        << ", " << c.point.y << ")");
        LevelScreen* map = openMap(c.restingOn);
        ASSERT_TRUE(map && pictureBuilt(map, 1) && pictureBuilt(map, 2) && pictureBuilt(map, 3)) << "not built";
        for (int room = 1; room <= kRoomCount; ++room) ASSERT_FALSE(map->spotAt(c.point).monkey) << "on a monkey";
        WhichLevel = 0;
        Sub_Level = 0;
        tap(c.point.x, c.point.y);
        frames(1);
        EXPECT_EQ(Level_Showing, c.room);
        EXPECT_EQ(WhichLevel, c.room);
        EXPECT_EQ(Sub_Level, c.task);
        Level_Showing = 0;
    }
}

// The points above marked on the map at each rest height (a test artefact to look at): a
// square per point, in the colour of its task, grey for none.
TEST_F(RoomMapTest, TheTappedPointsMarkedOnTheMap) {
    const wf::Color4B colours[5] = {
        {90, 90, 90, 255}, {230, 30, 30, 255}, {30, 90, 230, 255}, {20, 170, 40, 255}, {240, 150, 0, 255}};
    for (int rest = 1; rest <= 3; ++rest) {
        LevelScreen* map = openMap(rest);
        ASSERT_NE(map, nullptr);
        for (const MapTap& c : kMapTaps) {
            if (c.restingOn != rest) continue;
            wf::LayerColor* dot = wf::LayerColor::create(wf::Color4B{0, 0, 0, 255}, 18, 18);
            dot->setPosition(c.point.x - 9, c.point.y - 9);
            wf::LayerColor* fill = wf::LayerColor::create(colours[c.task], 12, 12);
            fill->setPosition(3, 3);
            dot->addChild(fill);
            map->addChild(dot, 100000);
        }
        frames(1);
        EXPECT_FALSE(screenshot("map_taps_room" + std::to_string(rest)).empty());
    }
}

// The room views of a dump, in room order, each with its world box, the box of the room's
// picture that takes its taps, and the pictures it shows (every visible sprite below it but
// the background).
struct DumpedRoom {
    wf::Rect box, picture;
    std::vector<std::pair<std::string, wf::Rect>> things;
};
wf::Rect boxOf(const nlohmann::json& node) {
    const auto& b = node["box"];
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}
void collectThings(const nlohmann::json& node, DumpedRoom& room) {
    for (const auto& child : node["children"]) {
        if (!child["visible"].get<bool>()) continue;
        const std::string file = child.value("file", "");
        if (!file.empty() && file.find("ackground") == std::string::npos) room.things.push_back({file, boxOf(child)});
        collectThings(child, room);
    }
}
std::vector<DumpedRoom> dumpedRooms(const nlohmann::json& tree) {
    std::vector<DumpedRoom> rooms(1);
    std::vector<wf::Rect> pictures;
    for (const auto& screenNode : tree["children"])
        for (const auto& child : screenNode["children"]) {
            if (child.value("file", "").find("_Dirty_Room.png") != std::string::npos) pictures.push_back(boxOf(child));
            if (child["kind"] != "Layer") continue;
            for (const auto& view : child["children"])
                if (view["kind"] == "Layer") {
                    rooms.push_back({boxOf(view), {}, {}});
                    collectThings(view, rooms.back());
                }
        }
    for (size_t room = 1; room < rooms.size() && room <= pictures.size(); ++room)
        rooms[room].picture = pictures[room - 1];
    return rooms;
}
wf::Rect clipped(const wf::Rect& a, const wf::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return x1 > x0 && y1 > y0 ? wf::Rect(x0, y0, x1 - x0, y1 - y0) : wf::Rect();
}

// Against the dump of the running map: every point of every thing a room shows (within the
// room, on the screen) opens that room, and a tap that opens a room lands in that room or
// just beside it. Then the tap map is painted over the map for a screenshot: a cell per
// 16 units in the colour of the task it opens (white: the monkey).
void RoomMapTest::checkTapsAgainstTheDump(LevelScreen* map, const std::string& shotName) {
    const auto rooms = dumpedRooms(dump()["tree"]);
    ASSERT_EQ(rooms.size(), 4u) << "three room views in the dump";
    const wf::Rect window(0, 0, 1024, 768);
    auto spotAt = [map](wf::Vec2 world) { return map->spotAt(map->convertToNodeSpace(world)); };
    int thingsSeen = 0;
    for (int room = 1; room <= kRoomCount; ++room) {
        for (const auto& [file, box] : rooms[room].things) {
            // What the map lets a finger reach of it: inside its room's picture (which leaves
            // out a strip of the study's floor under the frame and the living room's ceiling,
            // so that no two pictures overlap) and on the screen.
            const wf::Rect seen = clipped(clipped(clipped(box, rooms[room].box), rooms[room].picture), window);
            if (seen.size.width <= 0) continue;
            ++thingsSeen;
            for (int i = 0; i <= 6; ++i)
                for (int j = 0; j <= 6; ++j) {
                    const wf::Vec2 p{seen.getMinX() + seen.size.width * i / 6,
                                     seen.getMinY() + seen.size.height * j / 6};
                    const LevelScreen::Spot spot = spotAt(p);
                    EXPECT_TRUE(spot.room == room && (spot.task > 0 || spot.monkey))
                        << file << " of room " << room << " at " << p.x << "," << p.y << " opens room " << spot.room
                        << " task " << spot.task;
                }
        }
    }
    EXPECT_GT(thingsSeen, 5) << "the rooms' things are on the screen";

    const wf::Color4B colours[5] = {
        {0, 0, 0, 0}, {230, 30, 30, 110}, {30, 90, 230, 110}, {20, 170, 40, 110}, {240, 150, 0, 110}};
    for (float x = 0; x < 1024; x += 16) {
        for (float y = 0; y < 768; y += 16) {
            const wf::Vec2 p{x + 8, y + 8};
            const LevelScreen::Spot spot = spotAt(p);
            if (spot.task == 0 && !spot.monkey) continue;
            for (int other = 1; other <= 3; ++other)
                EXPECT_FALSE(other != spot.room && rooms[other].box.containsPoint(p))
                    << "a tap in room " << other << " at " << p.x << "," << p.y << " opens room " << spot.room;
            wf::LayerColor* cell =
                wf::LayerColor::create(spot.monkey ? wf::Color4B{255, 255, 255, 140} : colours[spot.task], 15, 15);
            cell->setPosition(map->convertToNodeSpace(p) - wf::Vec2(7.5f, 7.5f));
            map->addChild(cell, 100000);
        }
    }
    frames(1);
    EXPECT_FALSE(screenshot(shotName).empty());
}

// The room pictures under the room views, with the tap areas they carry, as the built
// pictures' sizes make them. A tap goes to the first room whose picture holds it: the
// pictures neither overlap nor reach into another storey's room; each covers its room view
// from side to side and at least nine tenths of its height (the living room's is centred
// below its view, so its ceiling strip stays out); and each tap area's part within its room
// view has its middle on the room's picture.
TEST_F(RoomMapTest, EveryTapAreaLiesOnItsRoomPicture) {
    ASSERT_NE(openMap(1), nullptr);
    const auto rooms = dumpedRooms(dump()["tree"]);
    ASSERT_EQ(rooms.size(), 4u) << "three room views in the dump";
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) {
            if (a < b) {
                EXPECT_EQ(clipped(rooms[a].picture, rooms[b].picture).size.width, 0.0f)
                    << "room pictures " << a << " and " << b << " overlap";
            }
            if (a != b) {
                EXPECT_EQ(clipped(rooms[a].picture, rooms[b].box).size.width, 0.0f)
                    << "room picture " << a << " reaches into room " << b;
            }
        }
    for (int room = 1; room <= kRoomCount; ++room) {
        const wf::Rect& view = rooms[room].box;
        const wf::Rect& picture = rooms[room].picture;
        const float covered = clipped(view, picture).size.height / view.size.height;
        EXPECT_GE(covered, 0.9f) << "room picture " << room << " covers too little of its room";
        EXPECT_LE(picture.getMinX(), view.getMinX()) << "room picture " << room;
        EXPECT_GE(picture.getMaxX(), view.getMaxX()) << "room picture " << room;
    }
    int n = 0;
    for (const LevelTapArea& area : levelTapAreas()) {
        ++n;
        ASSERT_TRUE(area.room >= 1 && area.room <= kRoomCount) << "tap area " << n;
        const wf::Rect& picture = rooms[area.room].picture;
        const wf::Rect inWorld(picture.getMidX() + area.rect.getMinX(), picture.getMidY() + area.rect.getMinY(),
                               area.rect.size.width, area.rect.size.height);
        const wf::Rect seen = clipped(inWorld, rooms[area.room].box);
        EXPECT_TRUE(picture.containsPoint({seen.getMidX(), seen.getMidY()}))
            << "room " << area.room << " tap area " << n << " (task " << area.task << ") lies outside its room picture";
    }
}

// How a room view shows a task: each picture and what its flag makes of it.
struct Look {
    int room, task;
    const char* file;
    int dirtyCount; // sprites showing the file while the task is open
    bool dirtyVisible;
    int doneCount; // ... once it is finished
    bool doneVisible;
};
const Look kLooks[] = {
    {1, 1, "Phs1_MV_BookRack2.png", 1, true, 0, true},
    {1, 1, "Phs1_MV_BookRack4.png", 0, true, 1, true},
    {1, 1, "Phs1_MV_BookRack3.png", 1, true, 1, false},
    {1, 2, "Floor_Cleaning_View_Dust1.png", 2, true, 2, false},
    {1, 2, "Floor_Cleaning_View_Dust2.png", 2, true, 2, false},
    {1, 2, "Floor_Cleaning_View_Dust3.png", 2, true, 2, false},
    {1, 4, "Phs1_MV_Table_Book.png", 1, true, 1, false},
    {1, 4, "Phs1_MV_Table_pencil.png", 1, true, 1, false},
    {1, 4, "Phs1_MV_Table_Scissors.png", 1, true, 1, false},
    {2, 1, "Phase2_MainView_Shoes_Table1.png", 1, true, 0, true},
    {2, 1, "Phase2_MainView_Shoes_Table3.png", 0, true, 1, true},
    {2, 2, "Phase2_MainView_Games_Cd_Frame2.png", 0, true, 1, true},
    {2, 2, "Phase2_MainView_Games_Cd_Frame.png", 1, true, 0, true},
    {2, 2, "Phase2_MainView_Games_Cassette1.png", 1, true, 1, false},
    {2, 2, "Phase2_MainView_Games_Cassette2.png", 1, true, 1, false},
    {2, 2, "Phase2_MainView_Games.png", 1, true, 1, false},
    {2, 3, "Phase2_MainView_Window_Dirt.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy1.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy2.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy3.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy4.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy5.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy6.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy7.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy8.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy9.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy10.png", 1, true, 1, false},
    {3, 1, "Phase3_MainView_Dirt.png", 1, true, 1, false},
    {3, 2, "Phas3_MV_Mirror_Dirt.png", 1, true, 1, false},
    {3, 3, "Phs3_MV_BookRack1.png", 1, true, 0, true},
    {3, 3, "Phs3_MV_BookRack2.png", 0, true, 1, true},
    {3, 4, "Phase3_Dirty_Cloth1.png", 1, true, 1, false},
    {3, 4, "Phase3_Dirty_Cloth2.png", 1, true, 1, false},
    {3, 4, "Phase3_Dirty_Cloth3.png", 1, true, 1, false},
    {3, 4, "Phase3_Dirty_Cloth4.png", 1, true, 1, false},
    {3, 4, "Phase3_Dirty_Cloth5.png", 1, true, 1, false},
    {3, 4, "Phase3_Dirty_Cloth6.png", 1, true, 1, false},
    {3, 4, "Phs3_MV_Basket_Dresses.png", 1, false, 1, true},
};

bool* flagsOf(int room) {
    return room == 1 ? Level1_Sub_Level_Finished : room == 2 ? Level2_Sub_Level_Finished : Level3_Sub_Level_Finished;
}

// The living room's toys, table and second cassette, the study's painting and the bedroom's
// things lay outside every tap area: a child who tapped what they saw got nothing.
TEST_F(RoomMapTest, EveryThingOfARoomOpensThatRoomAndNoTapOpensAnother) {
    for (const bool finished : {false, true}) {
        for (int rest = 1; rest <= 3; ++rest) {
            SCOPED_TRACE(testing::Message() << (finished ? "finished" : "dirty") << " rooms, resting on room " << rest);
            for (int room = 1; room <= kRoomCount; ++room)
                for (int task = 1; task <= kTasksPerRoom; ++task) flagsOf(room)[task] = finished;
            LevelScreen* map = openMap(rest);
            ASSERT_NE(map, nullptr);
            checkTapsAgainstTheDump(
                map, std::string("map_tap_areas_") + (finished ? "finished_" : "") + "room" + std::to_string(rest));
        }
    }
}

TEST_F(RoomMapTest, EveryThingOpensItsRoomOnATallPhoneToo) {
    startOnATallPhone();
    ASSERT_TRUE(isIphone5);
    for (int rest = 1; rest <= 3; ++rest) {
        SCOPED_TRACE(testing::Message() << "resting on room " << rest);
        LevelScreen* map = openMap(rest);
        ASSERT_NE(map, nullptr);
        checkTapsAgainstTheDump(map, "map_tap_areas_tall_phone_room" + std::to_string(rest));
    }
}

TEST_F(RoomMapTest, EachFlagGivesItsTaskTheFinishedLookAndNoOtherAndTheTitleClearsThem) {
    start(&app);
    frames(1);
    for (int room = 1; room <= kRoomCount; ++room) {
        for (int task = 1; task <= kTasksPerRoom; ++task) {
            SCOPED_TRACE("flag of room " + std::to_string(room) + " task " + std::to_string(task));
            resetGameGlobals();
            My_ScreenSize = wf::Size(1024, 768);
            flagsOf(room)[task] = true;
            ASSERT_NE(openMap(1), nullptr);
            for (const Look& look : kLooks) {
                const bool done = look.room == room && look.task == task;
                const auto nodes = dumped(look.file);
                EXPECT_EQ(static_cast<int>(nodes.size()), done ? look.doneCount : look.dirtyCount) << look.file;
                for (const auto& n : nodes)
                    EXPECT_EQ(n["visible"].get<bool>(), done ? look.doneVisible : look.dirtyVisible) << look.file;
            }
        }
    }

    // The pictures that move or turn rather than hide.
    resetGameGlobals();
    My_ScreenSize = wf::Size(1024, 768);
    Level1_Sub_Level_Finished[3] = true;
    Level3_Sub_Level_Finished[4] = true;
    ASSERT_NE(openMap(1), nullptr);
    auto painting = dumped("Phs1_MV_Painting2.png");
    ASSERT_EQ(painting.size(), 1u);
    EXPECT_EQ(painting[0]["rotation"].get<float>(), 0.0f);
    EXPECT_EQ(painting[0]["pos"], nlohmann::json::array({250.0, 450.0}));
    auto pillow = dumped("Phase3_MV_Bed_Pillow2.png");
    ASSERT_EQ(pillow.size(), 1u);
    EXPECT_EQ(pillow[0]["pos"], nlohmann::json::array({800.0, 426.0}));
    auto teddy = dumped("Phase3_MainView_Teddy.png");
    ASSERT_EQ(teddy.size(), 1u);
    EXPECT_EQ(teddy[0]["pos"], nlohmann::json::array({510.0, 470.0}));

    for (int room = 1; room <= kRoomCount; ++room)
        for (int task = 1; task <= kTasksPerRoom; ++task) flagsOf(room)[task] = true;
    // Pictures of every room finished, to hold beside the finished tasks.
    for (int rest = 1; rest <= 3; ++rest) {
        ASSERT_NE(openMap(rest), nullptr);
        screenshot("map_all_finished_room" + std::to_string(rest));
    }
    replaceSceneDirectly(createTitleScene());
    frames(2);
    ASSERT_EQ(runningScreen(), "Baby_Main_Screen");
    for (int room = 1; room <= kRoomCount; ++room)
        for (int task = 1; task <= kTasksPerRoom; ++task) EXPECT_FALSE(flagsOf(room)[task]) << room << "/" << task;
}

TEST_F(RoomMapTest, HintsPulseOnlyUnfinishedTasksAndStopForAFinishedRoom) {
    start(&app);
    frames(1);
    for (int task = 1; task <= kTasksPerRoom; ++task) Level1_Sub_Level_Finished[task] = true;
    for (int task = 1; task <= 3; ++task) Level2_Sub_Level_Finished[task] = true;
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isScheduled("level1_Objects_Effect"));

    advance(3.0);
    frames(1);
    // Room 2 has only its toys left: every tick pulses them and sparkles by the sofa.
    wf::Node* toy = findSprites("Phase2_MainView_Toy1.png").at(0);
    EXPECT_GT(toy->getNumberOfRunningActions(), 0);
    EXPECT_EQ(findSprites("Phase2_MainView_Window.png").at(0)->getNumberOfRunningActions(), 0);
    ASSERT_NE(map->sparkles[2][0], nullptr);
    EXPECT_EQ(map->sparkles[2][0]->getPosition(), wf::Vec2(124, 179));

    advance(1.1);
    EXPECT_FALSE(map->isScheduled("level1_Objects_Effect")) << "a finished room cancels its hints";
    EXPECT_TRUE(map->isScheduled("level2_Objects_Effect"));
    for (const char* file : {"Phs1_MV_BookRack1.png", "Phase1_MainView_Dustbin.png", "Phs1_MV_Table_Chair.png"})
        EXPECT_EQ(findSprites(file).at(0)->getNumberOfRunningActions(), 0) << file;
}

TEST_F(RoomMapTest, AdOnceAfterOneSecondAndTheWaysHome) {
    LevelScreen* map = openMap(2);
    ASSERT_NE(map, nullptr);
    const double built = sceneStart("LevelScreen");
    advance(1.4);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "LevelScreen") << "the back key waits 1.5 s";
    advance(3.0);
    auto ads = traceEvents("host");
    int shown = 0;
    for (const auto& e : ads)
        if (e["call"] == "showInterstitialAd") {
            ++shown;
            EXPECT_NEAR(e["t"].get<double>() - built, 1.0, 1.5 / 60);
        }
    EXPECT_EQ(shown, 1);

    struct Case {
        bool home;
        double fade;
        double press; // from the press to the start of the fade
    };
    for (const Case c : {Case{true, 1.5, 1.0}, Case{false, 1.0, 0.0}}) {
        SCOPED_TRACE(c.home ? "home button" : "back key");
        map = openMap(2);
        advance(2.0);
        clearTrace();
        const double pressed = now();
        if (c.home) {
            const wf::Rect box = map->homeItem->getBoundingBox();
            const wf::Vec2 p = map->homeMenu->convertToWorldSpace({box.getMidX(), box.getMidY()});
            tap(p.x, p.y);
        } else {
            back();
        }
        advance(3.0);
        auto fades = traceEvents("transition");
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0]["name"], "Baby_Main_Screen");
        EXPECT_NEAR(fades[0]["duration"].get<double>(), c.fade, 1e-6);
        EXPECT_NEAR(fades[0]["t"].get<double>() - pressed, c.press, 3.5 / 60);
        EXPECT_EQ(runningScreen(), "Baby_Main_Screen");
    }
}

TEST_F(RoomMapTest, TallPhoneUsesItsBackgroundsAndTheInset) {
    startOnATallPhone();
    ASSERT_TRUE(isIphone5);
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(findSprites("Level_BG_1_i5.png").size(), 1u);
    EXPECT_EQ(findSprites("Level_BG_2_i5.png").size(), 1u);
    EXPECT_TRUE(findSprites("Level_BG_1_Ipad.png").empty());
    EXPECT_EQ(map->getPositionX(), 44.0f);
    EXPECT_EQ(map->roomViews[2]->getPositionX(), -20.0f);
    EXPECT_EQ(map->homeMenu->convertToWorldSpace({0, 0}).x, 60.0f) << "the inset keeps the buttons in place";
    advance(0.5);
    screenshot("map_tall_phone");
}

} // namespace
