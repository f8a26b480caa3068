// The room map: the tap areas and their tie-breaks, the tap rule on the running
// map (finger travel, the monkey markers), dragging with its clamps, the rooms'
// finished looks from the completion flags, the task hints, the buttons, the
// back key, and the tall-phone layout.

#include <set>

#include "engine/base/log.h"
#include "engine/media/particle_system.h"
#include "engine/media/skeleton.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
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

TEST_F(RoomMapTest, TheMonkeyMarkerIsTestedBeforeTheTaskAreas) {
    LevelScreen* map = openMap(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(pictureBuilt(map, 1) && map->characterMarkers[1]->getContentSize().width > 0)
        << "map pictures not built";
    const wf::Vec2 marker = map->characterMarkers[1]->getPosition();
    EXPECT_EQ(marker, map->roomPictures[1]->getPosition() + wf::Vec2(-200, -180));
    const double t = now();
    tap(marker.x, marker.y);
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
    for (int room = 1; room <= 3; ++room) {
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
        {-2000, -600, -2373}, // above room 3: clamped
        {-2373, 603, -1770},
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

TEST_F(RoomMapTest, ReturningFromARoomRestsOnThatRoom) {
    const float expected[4] = {0, -770, -1370, -2000};
    for (int room = 1; room <= 3; ++room) {
        LevelScreen* map = openMap(room);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->buildingY(), expected[room]);
        EXPECT_EQ(Level_Showing, 0);
        EXPECT_TRUE(isLevelScreen);
        advance(0.5);
        screenshot("map_room" + std::to_string(room));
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
    {1, 2, "Floor_Cleaning_View_Dust2.png", 2, true, 2, false},
    {1, 4, "Phs1_MV_Table_Book.png", 1, true, 1, false},
    {1, 4, "Phs1_MV_Table_pencil.png", 1, true, 1, false},
    {1, 4, "Phs1_MV_Table_Scissors.png", 1, true, 1, false},
    {2, 1, "Phase2_MainView_Shoes_Table1.png", 1, true, 0, true},
    {2, 1, "Phase2_MainView_Shoes_Table3.png", 0, true, 1, true},
    {2, 2, "Phase2_MainView_Games_Cd_Frame2.png", 0, true, 1, true},
    {2, 2, "Phase2_MainView_Games_Cassette2.png", 1, true, 1, false},
    {2, 2, "Phase2_MainView_Games.png", 1, true, 1, false},
    {2, 3, "Phase2_MainView_Window_Dirt.png", 1, true, 1, false},
    {2, 4, "Phase2_MainView_Toy7.png", 1, true, 1, false},
    {3, 1, "Phase3_MainView_Dirt.png", 1, true, 1, false},
    {3, 2, "Phas3_MV_Mirror_Dirt.png", 1, true, 1, false},
    {3, 3, "Phs3_MV_BookRack1.png", 1, true, 0, true},
    {3, 3, "Phs3_MV_BookRack2.png", 0, true, 1, true},
    {3, 4, "Phase3_Dirty_Cloth3.png", 1, true, 1, false},
    {3, 4, "Phs3_MV_Basket_Dresses.png", 1, false, 1, true},
};

bool* flagsOf(int room) {
    return room == 1 ? Level1_Sub_Level_Finished : room == 2 ? Level2_Sub_Level_Finished : Level3_Sub_Level_Finished;
}

TEST_F(RoomMapTest, EachFlagGivesItsTaskTheFinishedLookAndNoOtherAndTheTitleClearsThem) {
    start(&app);
    frames(1);
    for (int room = 1; room <= 3; ++room) {
        for (int task = 1; task <= 4; ++task) {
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

    for (int room = 1; room <= 3; ++room)
        for (int task = 1; task <= 4; ++task) flagsOf(room)[task] = true;
    ASSERT_NE(openMap(2), nullptr);
    screenshot("map_all_finished_room2");
    replaceSceneDirectly(createTitleScene());
    frames(2);
    ASSERT_EQ(runningScreen(), "Baby_Main_Screen");
    for (int room = 1; room <= 3; ++room)
        for (int task = 1; task <= 4; ++task) EXPECT_FALSE(flagsOf(room)[task]) << room << "/" << task;
}

TEST_F(RoomMapTest, HintsPulseOnlyUnfinishedTasksAndStopForAFinishedRoom) {
    start(&app);
    frames(1);
    for (int task = 1; task <= 4; ++task) Level1_Sub_Level_Finished[task] = true;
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
    options.windowWidth = 1136;
    options.windowHeight = 640;
    start(&app);
    frames(1);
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
