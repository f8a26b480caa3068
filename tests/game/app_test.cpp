// Start-up of the whole game headless: the order of the host calls, the
// stored first-run flag, the design size, the splash and the title after it,
// and pause and resume with the audio switches.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/bridge/host_bridge.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "tests/support/engine_fixture.h"

namespace {

class GameStartTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameGlobals();
        setHostBridge(createDesktopHostBridge()); // as the desktop host does
        options.language = "en";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        setHostBridge(nullptr);
        resetGameGlobals();
    }
    std::vector<std::pair<std::string, std::string>> hostCalls() const {
        std::vector<std::pair<std::string, std::string>> calls;
        for (const auto& e : traceEvents("host")) calls.emplace_back(e["call"], e["arg"]);
        return calls;
    }
    GameApp app;
};

// The host chooses the bridge; start-up never installs one of its own, so a host
// that set none (or a page's or phone's) is not answered by the desktop's.
TEST_F(GameStartTest, StartUpKeepsTheBridgeTheHostSet) {
    setHostBridge(nullptr);
    start(&app);
    frames(2);
    EXPECT_EQ(hostBridge(), nullptr);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(GameStartTest, StartsWithTrackerLanguageAndSplashThenTitle) {
    options.windowWidth = 1136;
    options.windowHeight = 640;
    start(&app);

    auto calls = hostCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], std::make_pair(std::string("setTrackerWithTrackingId"), std::string("UA-00000000-0")));
    // With no stored choice the language comes from the options: "en" from SetUp gives index 13,
    // as "fr" gives 19 in the next test.
    EXPECT_EQ(calls[1], std::make_pair(std::string("call_multilang"), std::string("13")));
    EXPECT_TRUE(wf::Settings::getBool("FirstTimeRun"));
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_EQ(My_ScreenSize, wf::Size(1024, 768));
    EXPECT_EQ(wf::Director::getInstance()->getWinSize(), wf::Size(1024, 768));
    EXPECT_EQ(designPoint(512, 384), wf::Vec2(512, 384));
    // The window has another shape than the 1024 x 768 design, yet its centre, half of 1136 x 640,
    // must land on the design's centre.
    EXPECT_EQ(wf::Director::getInstance()->convertToGL(wf::Vec2(568, 320)), wf::Vec2(512, 384)) << "window centre";
    EXPECT_FLOAT_EQ(static_cast<float>(wf::Director::getInstance()->getAnimationInterval()), 1.0f / 60.0f);

    frames(1);
    // A finger on the splash changes nothing: the title still comes on time.
    tap(512, 384);
    // Two seconds leave room for the 1.5 s the splash stays up.
    advance(2.0);

    auto scenes = traceEvents("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "SplashScreen");
    EXPECT_LT(scenes[0]["t"].get<double>(), 0.05);
    EXPECT_EQ(scenes[1]["name"], "Baby_Main_Screen");
    // Scenes change on whole frames, so the tolerance is one and a half frames, 0.025 s: one frame
    // early or late passes, two frames (0.033 s) do not.
    EXPECT_NEAR(scenes[1]["t"].get<double>() - scenes[0]["t"].get<double>(), 1.5, 1.5 / 60.0);
    EXPECT_TRUE(traceEvents("transition").empty());

    // Fetched again, since the first list was taken before any frame had run.
    calls = hostCalls();
    auto hide = std::find(calls.begin(), calls.end(), std::make_pair(std::string("hideMore"), std::string("")));
    EXPECT_NE(hide, calls.end()) << "the splash hides the more-games button";
}

// The stored choice wins over the device; a stored index outside the table
// (a foreign or damaged settings file) falls back to the device language.
TEST_F(GameStartTest, LanguageFromTheSettingsFileOrTheDevice) {
    struct Case {
        const char* settings;
        int expected;
    };
    // The first case has a valid index but no IsLocalAppLanguage, so the index is ignored and the
    // device's "fr" gives 19. With the flag set, 41 is used, while 77 and -3 fall off either end
    // of the table and give 19 again.
    const Case cases[] = {
        {R"({"bools":{},"ints":{"MyMultiLanguageID":41}})", 19},
        {R"({"bools":{"IsLocalAppLanguage":true},"ints":{"MyMultiLanguageID":41}})", 41},
        {R"({"bools":{"IsLocalAppLanguage":true},"ints":{"MyMultiLanguageID":77}})", 19},
        {R"({"bools":{"IsLocalAppLanguage":true},"ints":{"MyMultiLanguageID":-3}})", 19},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::filesystem::path folder = std::filesystem::path(artefactDir()) / ("language_" + std::to_string(n++));
        // Removes what an earlier run left behind, so the game finds just the settings written
        // here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.json") << c.settings;

        options.language = "fr";
        options.dataDir = folder.string();
        GameApp game;
        start(&game);
        EXPECT_EQ(LanguageID, c.expected) << c.settings;
        auto calls = hostCalls();
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            std::make_pair(std::string("call_multilang"), std::to_string(c.expected))),
                  calls.end())
            << c.settings;
        // Restarts the engine between cases. The trace is cleared so that hostCalls cannot find a
        // call from the case before, and the globals are reset so that LanguageID is not carried
        // over. The closing SetUp also leaves a running engine for the fixture's own TearDown
        // after the last case.
        EngineFixture::TearDown();
        clearTrace();
        resetGameGlobals();
        EngineFixture::SetUp();
    }
}

TEST_F(GameStartTest, BackgroundSilencesAndForegroundRestoresOnlySwitchedOnChannels) {
    start(&app);
    frames(2);
    struct Case {
        int music, effects;
        float musicAfter, effectsAfter;
    };
    const Case cases[] = {{1, 1, 1.0f, 1.0f}, {0, 1, 0.0f, 1.0f}, {1, 0, 1.0f, 0.0f}, {0, 0, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        music = c.music;
        effects = c.effects;
        // Start volumes that match the switches. For {0, 1} they go from 0 and 1 to silence and
        // back to 0 and 1; a resume that turned both channels up regardless of the switches would
        // fail on the music.
        wf::Audio::setBackgroundMusicVolume(static_cast<float>(c.music));
        wf::Audio::setEffectsVolume(static_cast<float>(c.effects));
        // Called directly on the app, with no frame in between, so the pause and both volumes must
        // have changed by the time the call returns.
        app.applicationDidEnterBackground();
        EXPECT_TRUE(wf::Director::getInstance()->isPaused());
        EXPECT_EQ(wf::Audio::getBackgroundMusicVolume(), 0.0f);
        EXPECT_EQ(wf::Audio::getEffectsVolume(), 0.0f);
        app.applicationWillEnterForeground();
        EXPECT_FALSE(wf::Director::getInstance()->isPaused());
        EXPECT_EQ(wf::Audio::getBackgroundMusicVolume(), c.musicAfter) << c.music << c.effects;
        EXPECT_EQ(wf::Audio::getEffectsVolume(), c.effectsAfter) << c.music << c.effects;
    }
    // The tune was paused in place, never stopped.
    for (const auto& entry : audio().entries) EXPECT_NE(entry.call, "stopMusic") << "at " << entry.time;
}

} // namespace
