// The room map as a child meets it at the monkeys and at the bottom of the scroll:
// a tap on a room's thing beside the monkey opens its task and only a tap on the
// monkey makes it answer, and wherever the map can rest every task of the room
// it shows can be reached on the screen.

#include <algorithm>
#include <set>
#include <string>

#include "engine/skeleton/skeleton.h"
#include "engine/scene/sprite.h"
#include "game/screens/level_screen.h"
#include "game/screens/scene_changes.h"
#include "tests/game/title_map_fixture.h"

namespace {

class MapTapsTest : public wftest::TitleMapTest {
protected:
    // The map as it is built when coming back from `room`, in a `width` x `height` window.
    LevelScreen* openMap(int room, int width, int height) {
        options.windowWidth = width;
        options.windowHeight = height;
        start(&app);
        frames(1);
        Level_Showing = room;
        runScene(createRoomMapScene());
        frames(1);
        return screen<LevelScreen>();
    }
    // A node's box in the map layer's coordinates (where spotAt takes its points).
    static wf::Rect boxOnMap(LevelScreen* map, const wf::Node* node) {
        const wf::Rect box = node->getBoundingBox();
        const wf::Vec2 a = map->convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
        const wf::Vec2 b = map->convertToNodeSpace(
            node->getParent()->convertToWorldSpace(box.origin + wf::Vec2(box.size.width, box.size.height)));
        return wf::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    // True when a picture drawn after `shown` in its room's view lies over `p`: there
    // the child sees that one.
    static bool coveredByALaterThing(LevelScreen* map, int room, const wf::Node* shown, wf::Vec2 p) {
        const auto& drawn = map->roomViews[room]->getChildren();
        for (auto it = std::find(drawn.begin(), drawn.end(), shown) + 1; it != drawn.end(); ++it)
            if (dynamic_cast<wf::Sprite*>(*it) && (*it)->isVisible() && boxOnMap(map, *it).containsPoint(p))
                return true;
        return false;
    }
    // The first sprite of room `room`'s view showing `file`.
    static wf::Node* thing(LevelScreen* map, int room, const std::string& file) {
        for (wf::Node* n : map->roomViews[room]->getChildren())
            if (auto* s = dynamic_cast<wf::Sprite*>(n); s && s->getFileName() == file) return n;
        return nullptr;
    }
};

struct ThingByTheMonkey {
    const char* file;
    int room, task;
    int width, height;
};
void PrintTo(const ThingByTheMonkey& t, std::ostream* os) { *os << t.file << " at " << t.width << " x " << t.height; }

const ThingByTheMonkey kThingsByTheMonkeys[] = {
    {"Phs1_MV_Table_pencil.png", 1, 4, 1024, 768},   {"Phs1_MV_Table_pencil.png", 1, 4, 1136, 640},
    {"Phs1_MV_Table_Scissors.png", 1, 4, 1136, 640}, {"Phase2_MainView_Games.png", 2, 2, 1024, 768},
    {"Phase2_MainView_Toy7.png", 2, 4, 1024, 768},   {"Phase2_MainView_Toy7.png", 2, 4, 1136, 640},
    {"Phs3_MV_Basket_Front.png", 3, 4, 1024, 768},   {"Phs3_MV_Basket_Front.png", 3, 4, 1136, 640},
    {"Phase3_Dirty_Cloth5.png", 3, 4, 1136, 640},
};

class ThingByTheMonkeyTest : public MapTapsTest, public ::testing::WithParamInterface<ThingByTheMonkey> {};

TEST_P(ThingByTheMonkeyTest, ATapOnTheThingOpensItsTaskAndOnlyTheMonkeyAnswersForItself) {
    const ThingByTheMonkey& c = GetParam();
    LevelScreen* map = openMap(c.room, c.width, c.height);
    ASSERT_NE(map, nullptr);
    const wf::Node* shown = thing(map, c.room, c.file);
    ASSERT_NE(shown, nullptr);
    const wf::Rect box = boxOnMap(map, shown);
    const wf::Rect monkey = boxOnMap(map, map->characters[c.room]);
    const wf::Rect picture = map->roomPictures[c.room]->getBoundingBox();
    int onTheThing = 0;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) {
            const wf::Vec2 p{box.getMinX() + box.size.width * i / 6, box.getMinY() + box.size.height * j / 6};
            if (!picture.containsPoint(p) || coveredByALaterThing(map, c.room, shown, p)) continue;
            const LevelScreen::Spot spot = map->spotAt(p);
            EXPECT_EQ(spot.room, c.room) << p.x << "," << p.y;
            if (monkey.containsPoint(p)) {
                EXPECT_TRUE(spot.monkey) << "the monkey stands in front, at " << p.x << "," << p.y;
                continue;
            }
            ++onTheThing;
            EXPECT_FALSE(spot.monkey) << "the monkey answers a tap beside it, at " << p.x << "," << p.y;
            EXPECT_EQ(spot.task, c.task) << p.x << "," << p.y;
        }
    EXPECT_GT(onTheThing, 0) << "some of it shows beside the monkey";
    EXPECT_TRUE(map->spotAt({monkey.getMidX(), monkey.getMidY()}).monkey) << "a tap on the monkey is the monkey's";
}

INSTANTIATE_TEST_SUITE_P(Things, ThingByTheMonkeyTest, ::testing::ValuesIn(kThingsByTheMonkeys));

// Where the map rests (each room's return height and the two ends of the scroll), the
// room it shows offers all four of its tasks on the screen.
struct Rest {
    const char* where;
    int room;
    float buildingY;
};
void PrintTo(const Rest& r, std::ostream* os) { *os << r.where; }
const Rest kRests[] = {
    {"the top of the scroll, the study", 1, LevelScreen::kBuildingTop},
    {"back from the living room", 2, -1370},
    {"back from the bedroom", 3, -2000},
    {"the bottom of the scroll, the bedroom", 3, LevelScreen::kBuildingBottom},
};

class MapRestTest : public MapTapsTest, public ::testing::WithParamInterface<std::tuple<Rest, wf::Size>> {};

TEST_P(MapRestTest, EveryTaskOfTheRoomOnTheScreenIsWithinReach) {
    const Rest& rest = std::get<0>(GetParam());
    const wf::Size window = std::get<1>(GetParam());
    LevelScreen* map = openMap(rest.room, static_cast<int>(window.width), static_cast<int>(window.height));
    ASSERT_NE(map, nullptr);
    map->setBuildingY(rest.buildingY);
    frames(1);
    std::set<int> reached;
    // The window's points, in the map layer's coordinates (the tall phone shifts the layer).
    for (float x = 8; x < window.width; x += 16)
        for (float y = 8; y < window.height; y += 16) {
            const LevelScreen::Spot spot = map->spotAt(map->convertToNodeSpace({x, y}));
            if (spot.room == rest.room && spot.task > 0) reached.insert(spot.task);
        }
    EXPECT_EQ(reached, (std::set<int>{1, 2, 3, 4})) << rest.where;
    if (rest.buildingY == LevelScreen::kBuildingBottom)
        screenshot(std::string("map_at_its_lowest_") + std::to_string(static_cast<int>(window.width)));
}

INSTANTIATE_TEST_SUITE_P(Rests, MapRestTest,
                         ::testing::Combine(::testing::ValuesIn(kRests),
                                            ::testing::Values(wf::Size(1024, 768), wf::Size(1136, 640))));

} // namespace
