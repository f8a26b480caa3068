// The language chooser over the title screen and over the room map: what a
// choice stores and asks of the host, the rebuilt title, the choice surviving
// a restart, the close button's host call, and the background that swallows taps.

#include <filesystem>

#include "engine/platform/settings.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/screens/baby_main_screen.h"
#include "game/screens/language_selection.h"
#include "game/screens/level_screen.h"
#include "game/screens/scene_changes.h"
#include "tests/game/title_map_fixture.h"

namespace {

using wftest::TitleMapTest;

// Drives the language chooser by taps on its buttons, opened over the title or over the room map.
// The tap point is the middle of a node's bounding box, converted through the parent because the
// box is in the parent's coordinates. The two opening helpers return nullptr when the screen or
// its pictures are lacking, so tests assert the popup before using it. A choice sets the global
// and the settings and tells the host at once; a new title scene follows about 0.2 s later and
// replaces the screen that held the popup.
wf::Vec2 centreOf(const wf::Node* node) {
    const wf::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

class LanguageSelectionTest : public TitleMapTest {
protected:
    // The title with its chooser open (2.1 s after the title was built).
    LanguageSelection* openOnTitle() {
        startAtTitle();
        advance(2.1);
        Baby_Main_Screen* s = screen<Baby_Main_Screen>();
        // A width of 0 means that the button's picture was not built and there is nothing to tap.
        // The caller sees this as a null popup and fails with a message.
        if (!s || s->languageButton->getContentSize().width <= 0) return nullptr;
        const wf::Vec2 p = centreOf(s->languageButton);
        tap(p.x, p.y);
        // The tap needs a frame to take effect; read earlier, languagePopup could still be unset.
        frames(1);
        return s->languagePopup;
    }
    // The room map (as from a room, resting on room 1) with its chooser open.
    LanguageSelection* openOnMap() {
        start(&app);
        frames(1);
        // Has to be set before the scene is created, so that the map opens as if coming from a
        // room. It must be back at 0 afterwards: the test of the background takes a value other
        // than 0 as a task chosen by a tap that got through.
        Level_Showing = 1;
        runScene(createRoomMapScene());
        advance(0.5);
        LevelScreen* map = screen<LevelScreen>();
        if (!map) return nullptr;
        const wf::Vec2 p = centreOf(map->languageItem);
        tap(p.x, p.y);
        frames(1);
        return map->languagePopup;
    }
    void tapItem(const wf::Node* item) {
        const wf::Vec2 p = centreOf(item);
        tap(p.x, p.y);
        frames(1);
    }
};

TEST_F(LanguageSelectionTest, ButtonsChooseTheirLanguages) {
    // The position is the button's tag and the value an index into the language table: tag 1 gives
    // 19 ("fr"), tag 2 gives 10 ("de") and tag 10, the last, gives 13 ("en").
    const int expected[LanguageSelection::kButtonCount] = {54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13};
    for (int tag = 0; tag < LanguageSelection::kButtonCount; ++tag)
        EXPECT_EQ(LanguageSelection::languageForTag(tag), expected[tag]) << "tag " << tag;
    // The background and the close button have tags too but stand for no language. They give -1
    // because 0 is a valid index, that of "ad".
    EXPECT_EQ(LanguageSelection::languageForTag(LanguageSelection::kBackgroundTag), -1);
    EXPECT_EQ(LanguageSelection::languageForTag(LanguageSelection::kCloseTag), -1);
}

TEST_F(LanguageSelectionTest, FrenchIsStoredRebuildsTheTitleAndSurvivesARestart) {
    options.dataDir = artefactDir() + "chooser_french";
    // A folder left by an earlier run could already hold French, and the restart below would then
    // pass even if this run had stored nothing.
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    LanguageSelection* popup = openOnTitle();
    ASSERT_TRUE(popup) << "title pictures not built";
    screenshot("chooser_open");

    tapItem(popup->languageItems[1]);
    const double chosenAt = now();
    EXPECT_EQ(LanguageID, 19);
    EXPECT_TRUE(wf::Settings::getBool("IsLocalAppLanguage"));
    EXPECT_EQ(wf::Settings::getInt("MyMultiLanguageID"), 19);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    auto lang = traceEvents("host");
    bool told = false;
    // Only a call made at about the time of the choice counts, with 0.01 s of slack. An earlier
    // call with the same argument would prove nothing.
    for (const auto& e : lang)
        told = told || (e["call"] == "call_multilang" && e["arg"] == "19" && e["t"].get<double>() >= chosenAt - 0.01);
    EXPECT_TRUE(told);

    advance(0.3);
    const double rebuilt = sceneStart("Baby_Main_Screen");
    // The delay of 0.2 s plus one frame makes about 0.217 s, give or take 0.025 s. The 0.3 s
    // advanced above cover the latest allowed moment, about 0.242 s.
    EXPECT_NEAR(rebuilt - chosenAt, 0.2 + 1.0 / 60, 1.5 / 60);
    EXPECT_TRUE(traceEvents("transition").empty()) << "the title is rebuilt without a transition";
    EXPECT_EQ(findSprites("Baby_French.png").size(), 1u);

    // Restart on the same data folder with a German device: still French.
    EngineFixture::TearDown();
    clearTrace();
    resetGameGlobals();
    // Copied before SetUp and put back after it, so that the second start reads the settings
    // written by the first, whatever SetUp does to the options.
    const std::string dataDir = options.dataDir;
    EngineFixture::SetUp();
    options.dataDir = dataDir;
    // Without a stored choice this device code would give index 10, so the 19 below can come only
    // from the settings.
    options.language = "de";
    startAtTitle();
    EXPECT_EQ(LanguageID, 19);
    EXPECT_EQ(findSprites("Baby_French.png").size(), 1u);
    EXPECT_TRUE(findSprites("Baby_German.png").empty());
}

TEST_F(LanguageSelectionTest, ClosingOnTheTitleAsksForTheHomePopupOnTheMapItDoesNot) {
    struct Case {
        bool onTitle;
        int homePopups;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.onTitle ? "title" : "map");
        LanguageSelection* popup = c.onTitle ? openOnTitle() : openOnMap();
        ASSERT_TRUE(popup) << "pictures not built";
        EXPECT_TRUE(isMultiLanguagePopupOpen);
        // From here the trace holds only what closing causes; host calls made while the screen was
        // opening must not enter the counts.
        clearTrace();
        tapItem(popup->closeItem);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        EXPECT_EQ(hostCallCount("mainScreenTrue"), c.homePopups);
        EXPECT_EQ(hostCallCount("showMore"), 1);
        // The tree is searched by kind instead of asking the popup pointer, which may no longer be
        // valid once the popup has closed.
        EXPECT_TRUE(findNodes([](wf::Node* n) { return std::string(n->kindName()) == "LanguageSelection"; }).empty());
        // Runs after both cases: the second one then starts on a fresh engine, and the framework's
        // own TearDown at the end finds one that is up.
        EngineFixture::TearDown();
        clearTrace();
        resetGameGlobals();
        EngineFixture::SetUp();
    }
}

TEST_F(LanguageSelectionTest, AChoiceOnTheMapAlsoLeadsToTheTitle) {
    LanguageSelection* popup = openOnMap();
    ASSERT_TRUE(popup) << "pictures not built";
    tapItem(popup->languageItems[2]);
    // Has to be checked before time advances: the popup still exists during the short delay, but
    // the scene change takes it away together with the map.
    EXPECT_EQ(popup->getPosition(), wf::Vec2(10000, 10000)) << "parked out of sight and reach";
    advance(0.3);
    EXPECT_EQ(runningScreen(), "Baby_Main_Screen");
    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(findSprites("Baby_German.png").size(), 1u);
}

TEST_F(LanguageSelectionTest, OnATallPhoneThePopupUndoesTheTitlesInset) {
    // The window size must be set before the title is opened, because opening it starts the engine
    // with these options.
    options.windowWidth = 1136;
    options.windowHeight = 640;
    LanguageSelection* popup = openOnTitle();
    ASSERT_TRUE(isIphone5);
    ASSERT_TRUE(popup) << "title pictures not built";
    EXPECT_EQ(screen<Baby_Main_Screen>()->getPositionX(), 44.0f);
    // World coordinates take in the shifts of all parents, so the title's 44 is part of this
    // position and has to be made up for.
    EXPECT_EQ(popup->closeMenu->convertToWorldSpace({0, 0}), wf::Vec2(880, 691));
    // Only the height is stretched, 0.6 times 1.2 or 0.72, while the width stays at 0.6.
    EXPECT_FLOAT_EQ(popup->languageItems[0]->getScaleY(), 0.6f * 1.2f) << "taller on a tall phone";
    EXPECT_FLOAT_EQ(popup->languageItems[0]->getScaleX(), 0.6f);
}

TEST_F(LanguageSelectionTest, BackgroundSwallowsTapsOverTheScreenBelow) {
    // On the map a tap in room 1 would choose a task if it got through.
    LanguageSelection* popup = openOnMap();
    ASSERT_TRUE(popup) << "pictures not built";
    const wf::Rect bg = popup->backgroundItem->getBoundingBox();
    ASSERT_GT(bg.size.width, 0) << "Complete_PopupBg.png not built";
    LevelScreen* map = screen<LevelScreen>();
    const float before = map->buildingY();

    tap(900, 300); // room 1, task 1, right of every language button
    frames(2);
    // Tap and drag are told apart by their traces: a tap that got through would change
    // Level_Showing, a drag would move buildingY.
    drag(512, 300, 512, 600, 0.3);
    frames(2);
    EXPECT_EQ(Level_Showing, 0);
    EXPECT_EQ(map->buildingY(), before) << "the building did not scroll under the popup";
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    // Still 13, English, so neither touch landed on a language button.
    EXPECT_EQ(LanguageID, 13);
}

} // namespace
