// The first-visit lists shipped with the game (first_visits.txt): each must be what
// its screen looks up in a window of its shape, the tap that opens a screen not yet
// built queues it, and a damaged list is logged without stopping anything.
//
// When a screen's pictures change, the first test fails; run it with
// WF_WRITE_FIRST_VISITS=1 in the environment to write the file anew in the source
// tree (README, "The first-visit lists").
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/skeleton/skeleton.h"
#include "engine/platform/files.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/texture.h"
#include "game/screens/first_visits.h"
#include "game/screens/scene_changes.h"
#include "tests/game/title_map_fixture.h"

namespace {

const std::string kShippedList = std::string(WF_SOURCE_DIR) + "/resources/screens/first_visits.txt";

struct Shape {
    int width, height;
    bool wide;
    const char* mapBackground; // the picture only this shape's map shows
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << " x " << shape.height; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The list's text cut where its blocks begin, and each shape's blocks (from its first
// "screen" line to the next block of the other shape, blank lines included).
struct ListParts {
    std::string head, standard, wide;
};
ListParts split(const std::string& text) {
    ListParts parts;
    std::string* into = &parts.head;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("screen wide ", 0) == 0) into = &parts.wide;
        if (line.rfind("screen standard ", 0) == 0) into = &parts.standard;
        *into += line + "\n";
    }
    return parts;
}

class FirstVisitsTest : public wftest::TitleMapTest, public ::testing::WithParamInterface<Shape> {
protected:
    void startInShape() {
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        start(&app);
    }
    // The pictures the engine expects of `screen` that the texture cache does not hold now.
    static std::vector<std::string> uncached(const std::string& screen) {
        std::vector<std::string> missing;
        for (const std::string& file : wf::PicturePrefetch::picturesOf(screen))
            if (!wf::TextureCache::getTextureForKey(file)) missing.push_back(file);
        return missing;
    }
    // Opens `scene` through the round fade and runs until it has settled.
    void visit(wf::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        replaceSceneWithRoundFade(1.5f, scene);
        advance(2.0);
    }
};

// Every screen built once, as the player's taps build them, with nothing shipped or
// learnt before: the blocks that this shape's part of the list must hold.
TEST_P(FirstVisitsTest, TheShippedListIsWhatEveryScreenLooksUpOnItsFirstVisit) {
    startInShape();
    wf::PicturePrefetch::forgetAll();
    wf::SkeletonAnimation::forgetScreens();
    // The lists are about the pictures looked up, not drawn: frames skip drawing.
    wf::Director::getInstance()->setRenderer(nullptr);
    advance(1.6); // the splash, then the title built and settled
    ASSERT_EQ(runningScreen(), "Baby_Main_Screen");
    visit(createRoomMapScene());
    for (int room = 1; room <= 3; ++room)
        for (int task = 1; task <= 4; ++task) {
            WhichLevel = room;
            Sub_Level = task;
            visit(createRoomScene(room));
        }
    std::string blocks;
    for (const std::string& screen : screenPictureLists()) {
        EXPECT_FALSE(wf::PicturePrefetch::picturesOf(screen).empty()) << screen << " was not visited";
        blocks += firstVisitBlock(screen, GetParam().wide) + "\n";
    }

    ListParts shipped = split(readFile(kShippedList));
    const std::string& shippedBlocks = GetParam().wide ? shipped.wide : shipped.standard;
    if (shippedBlocks == blocks) return;
    if (std::getenv("WF_WRITE_FIRST_VISITS")) {
        (GetParam().wide ? shipped.wide : shipped.standard) = blocks;
        std::ofstream(kShippedList, std::ios::binary) << shipped.head << shipped.standard << shipped.wide;
        std::printf("wrote the %s lists into %s\n", firstVisitShape(GetParam().wide).c_str(), kShippedList.c_str());
        return;
    }
    ADD_FAILURE() << "the screens' pictures changed; run this test with WF_WRITE_FIRST_VISITS=1 to write "
                  << kShippedList << " anew. What the screens looked up:\n"
                  << blocks;
}

// The splash queues the title's pictures and the first tap on play the map's, each from
// this shape's list, while the screen before still runs.
TEST_P(FirstVisitsTest, TheScreensOfAFirstRunDecodeAheadFromTheList) {
    startInShape();
    const std::vector<std::string> map = wf::PicturePrefetch::picturesOf("LevelScreen");
    EXPECT_NE(std::find(map.begin(), map.end(), GetParam().mapBackground), map.end());
    EXPECT_FALSE(wf::SkeletonAnimation::filesAheadOf("LevelScreen").empty()) << "the monkey on the map";
    ASSERT_FALSE(uncached("Baby_Main_Screen").empty());
    advance(0.2); // the splash shows, then queues the title's pictures
    EXPECT_EQ(uncached("Baby_Main_Screen"), std::vector<std::string>());
    ASSERT_FALSE(uncached("LevelScreen").empty());

    advance(1.3 + 2.5); // the title, and its touches awake
    ASSERT_EQ(runningScreen(), "Baby_Main_Screen");
    tap(514, 263); // play
    EXPECT_EQ(runningScreen(), "Baby_Main_Screen");
    EXPECT_EQ(uncached("LevelScreen"), std::vector<std::string>());
    ASSERT_TRUE(waitFor("LevelScreen", 4.0));
    for (const auto& e : traceEvents("log"))
        EXPECT_EQ(e["text"].get<std::string>().rfind("First visits", 0), std::string::npos) << e.dump();
}

INSTANTIATE_TEST_SUITE_P(Shapes, FirstVisitsTest,
                         ::testing::Values(Shape{1024, 768, false, "Level_BG_1_Ipad.png"},
                                           Shape{1136, 640, true, "Level_BG_1_i5.png"}),
                         [](const auto& info) { return firstVisitShape(info.param.wide); });

class FirstVisitListTextTest : public wftest::TitleMapTest {};

// Each bad line is logged with its number and passed over; the blocks around it, and
// only this shape's, are taken. A missing file is one line.
TEST_F(FirstVisitListTextTest, ADamagedListIsLoggedAndWhatIsWholeIsTaken) {
    start();
    const std::string text = "# a comment\n"
                             "picture before_any_screen.png\n" // line 2
                             "screen standard Somewhere\n"
                             "picture a.png\r\n"
                             "pictur b.png\n"       // line 5
                             "skeleton -1 x.json\n" // line 6
                             "skeleton 0.5\n"       // line 7
                             "skeleton 0.5 monkey.json\n"
                             "\n"
                             "screen sideways Elsewhere\n" // line 10
                             "picture lost.png\n"          // line 11
                             "screen wide Somewhere\n"
                             "picture wide_only.png\n"
                             "screen standard Over There\n"
                             "picture c.png\n"
                             "picture c.png\n";
    clearTrace();
    EXPECT_EQ(expectFirstVisitsFrom(text, "test list", false), 2);
    EXPECT_EQ(wf::PicturePrefetch::picturesOf("Somewhere"), (std::vector<std::string>{"a.png"}));
    EXPECT_EQ(wf::PicturePrefetch::picturesOf("Over There"), (std::vector<std::string>{"c.png"}));
    EXPECT_EQ(wf::SkeletonAnimation::filesAheadOf("Somewhere"),
              (std::vector<std::pair<std::string, float>>{{"monkey.json", 0.5f}}));
    EXPECT_TRUE(wf::PicturePrefetch::picturesOf("Elsewhere").empty());
    std::vector<std::string> logged;
    for (const auto& e : traceEvents("log")) logged.push_back(e["text"].get<std::string>());
    const std::vector<int> badLines{2, 5, 6, 7, 10, 11};
    ASSERT_EQ(logged.size(), badLines.size());
    for (size_t i = 0; i < badLines.size(); ++i)
        EXPECT_NE(logged[i].find("test list line " + std::to_string(badLines[i]) + " "), std::string::npos)
            << logged[i];

    // What a build of the screen looks up in this run replaces what was expected.
    wf::PicturePrefetch::noteBuildOf("Somewhere");
    wf::TextureCache::addImage("Transition_Round_Fade.png");
    wf::PicturePrefetch::screenSettled();
    expectFirstVisitsFrom(text, "test list", false);
    EXPECT_EQ(wf::PicturePrefetch::picturesOf("Somewhere"), (std::vector<std::string>{"Transition_Round_Fade.png"}));

    clearTrace();
    wf::Files::setSearchPaths({testing::TempDir()});
    expectFirstVisits();
    ASSERT_EQ(traceEvents("log").size(), 1u);
    EXPECT_NE(traceEvents("log")[0]["text"].get<std::string>().find("first_visits.txt is missing"), std::string::npos);
}

} // namespace
