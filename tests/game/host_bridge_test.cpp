// The game's calls to its host (by the host's method names), the desktop
// bridge's trace, the host's callbacks into the game, and the `state` command.

#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"
#include "engine/platform/host_callbacks.h"
#include "engine/platform/settings.h"
#include "game/app/game_state_command.h"
#include "game/app/globals.h"
#include "game/bridge/demo_class.h"
#include "game/bridge/google_analytics.h"
#include "game/bridge/host_bridge.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "game/bridge/host_callbacks.h"
#include "tests/game/recording_host_bridge.h"
#include "tests/support/engine_fixture.h"

namespace {

using Call = wftest::RecordingHostBridge::Call;

// Every test here begins with default globals and a running engine, and picks its own host bridge
// or registers the callbacks or command it needs. Those live in process-wide state, not in the
// fixture, so TearDown has to undo them or they would reach the next test.
class HostBridgeTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reset comes before start(), so the engine starts on default globals even if an
        // earlier test left them changed.
        resetGameGlobals();
        start();
    }
    void TearDown() override {
        // The engine goes down first, while the bridge, callbacks and commands are still
        // registered; they are dropped afterwards.
        EngineFixture::TearDown();
        setHostBridge(nullptr);
        wf::HostCallbacks::clear();
        wf::ScriptCommands::clear();
        resetGameGlobals();
    }
};

TEST_F(HostBridgeTest, EveryOperationReachesTheHostUnderItsMethodName) {
    std::vector<Call> calls;
    // The bridge is handed over for good, but it records into this test's own vector, which can
    // still be read once the calls are made.
    setHostBridge(std::make_unique<wftest::RecordingHostBridge>(&calls));
    demoClass::QEVPromotion_ShowMoreButton();
    demoClass::QEVPromotion_HideMoreButton();
    demoClass::QEVPromotion_ShowHomeScreenPopup(true);
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::getInstance();
    demoClass::My_LanguageCodeIs(54);
    demoClass::Open_Share_Sheet();
    demoClass::ShowFullScreenAd();
    GoogleAnalytics::sendScreen("Wumblefold_Phase1");
    GoogleAnalytics::setTrackerWithTrackingId("UA-12345678-9");
    // Comparing whole vectors checks names, arguments and order together, and an extra call fails
    // too. The popup's flag picks one of two method names and leaves the argument empty, while the
    // language code 54 arrives as the text "54".
    const std::vector<Call> expected = {
        {"showMore", ""},
        {"hideMore", ""},
        {"mainScreenTrue", ""},
        {"mainScreenFalse", ""},
        {"getInstance", ""},
        {"call_multilang", "54"},
        {"SaveImageAndroidJNI", wf::Files::writablePath() + "Image_Save.png"},
        {"showInterstitialAd", ""},
        {"sendScreen", "Wumblefold_Phase1"},
        {"setTrackerWithTrackingId", "UA-12345678-9"},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(HostBridgeTest, WithoutABridgeCallsAreDropped) {
    setHostBridge(nullptr);
    GoogleAnalytics::sendScreen("Wumblefold_Phase1");
    demoClass::Open_Share_Sheet();
    EXPECT_TRUE(traceEvents("host").empty());
}

TEST_F(HostBridgeTest, DesktopBridgeOnlyTracesAndLogs) {
    setHostBridge(createDesktopHostBridge());
    GoogleAnalytics::sendScreen("Wumblefold_Phase1");
    demoClass::QEVPromotion_HideMoreButton();
    demoClass::Open_Share_Sheet();
    auto events = traceEvents("host");
    // A no-argument call such as hideMore still leaves an event, with an empty arg, so three calls
    // give exactly three events.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["call"], "sendScreen");
    EXPECT_EQ(events[0]["arg"], "Wumblefold_Phase1");
    EXPECT_EQ(events[1]["call"], "hideMore");
    EXPECT_EQ(events[1]["arg"], "");
    EXPECT_EQ(events[2]["call"], "SaveImageAndroidJNI");
    std::string path = events[2]["arg"];
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    EXPECT_EQ(std::filesystem::path(path).filename(), "Image_Save.png");
    // Log lines from elsewhere may be mixed in, so only those naming one of the three methods
    // count. A line counts once however many names it holds, so 3 means one line per call.
    int logged = 0;
    for (const auto& e : traceEvents("log")) {
        std::string text = e["text"];
        if (text.find("sendScreen") != std::string::npos || text.find("hideMore") != std::string::npos ||
            text.find("SaveImageAndroidJNI") != std::string::npos)
            ++logged;
    }
    EXPECT_EQ(logged, 3);
}

TEST_F(HostBridgeTest, AdvertisementAndShareCallbacks) {
    registerHostCallbacks();
    ASSERT_TRUE(wf::HostCallbacks::deliver("isAdColonyAdAvailable", ""));
    EXPECT_TRUE(wf::Settings::getBool("isAdColonyAdAvailable"));
    ASSERT_TRUE(wf::HostCallbacks::deliver("AdColonyVideoShown", ""));
    EXPECT_FALSE(wf::Settings::getBool("isAdColonyAdAvailable"));
    ASSERT_TRUE(wf::HostCallbacks::deliver("saveShareCallback", "garbage"));

    auto boxes = traceEvents("message_box");
    // Two boxes and two stores from three deliveries: the share callback adds neither and only
    // logs. The second store is the one that turns the flag back to false.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]["title"], "AdColony ad Available");
    EXPECT_EQ(boxes[0]["text"], "AdColony ad Available");
    EXPECT_EQ(boxes[1]["text"], "AdColony Video Compelte");
    auto stores = traceEvents("store");
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[1]["key"], "isAdColonyAdAvailable");
    EXPECT_EQ(stores[1]["value"], false);
    bool shared = false;
    for (const auto& e : traceEvents("log")) shared = shared || e["text"] == "Sharing Done";
    EXPECT_TRUE(shared);
    // Each write was flushed: the file on disk already says false.
    std::ifstream file(wf::Settings::filePath());
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("isAdColonyAdAvailable"), std::string::npos);
    // This searches the whole file, not just this key, so any other setting saved as true would
    // fail it as well.
    EXPECT_EQ(content.find("true"), std::string::npos) << content;
}

TEST_F(HostBridgeTest, StateCommandWritesTheGlobalsByName) {
    registerGameStateCommand();
    WhichLevel = 2;
    Sub_Level = 3;
    Level2_Sub_Level_Finished[1] = true;
    music = 0;
    LanguageID = 19;
    ScalePixels = -90.0f;
    wf::Settings::setBool("FirstTimeRun", true);
    auto path = std::filesystem::path(artefactDir()) / "state_command.json";
    // The argument begins with a space, which the command must skip to write to the path opened
    // below.
    std::string args(1, ' '); // appended, not " " + ...: GCC 12 warns of a false overlap there
    args += path.string();
    ASSERT_TRUE(wf::ScriptCommands::run("state", args));
    std::ifstream in(path);
    std::string line;
    // Only the first line is read, so the JSON must fit on one line or the parse throws.
    std::getline(in, line);
    auto state = nlohmann::json::parse(line);
    EXPECT_EQ(state["WhichLevel"], 2);
    EXPECT_EQ(state["Sub_Level"], 3);
    EXPECT_EQ(state["Level2_Sub_Level_Finished"].size(), 10u);
    EXPECT_EQ(state["Level2_Sub_Level_Finished"][1], true);
    EXPECT_EQ(state["Level1_Sub_Level_Finished"][1], false);
    EXPECT_EQ(state["music"], 0);
    // This test never sets effects, so 1 is its default, whereas music was switched to 0 above.
    EXPECT_EQ(state["effects"], 1);
    EXPECT_EQ(state["LanguageID"], 19);
    EXPECT_EQ(state["ScalePixels"], -90.0);
    EXPECT_EQ(state["settings"]["FirstTimeRun"], true);
    // Never stored here, yet it must be written as 0: a missing key would read as null and fail.
    EXPECT_EQ(state["settings"]["MyMultiLanguageID"], 0);
    // Key order is checked on the raw text because the parsed object sorts its keys; rfind from
    // position 0 matches only at the start.
    EXPECT_EQ(line.rfind("{\"WhichLevel\":2,\"Sub_Level\":3,", 0), 0u) << line;
    for (const char* key : {"Level_Showing", "isMainScreen", "isLevelScreen", "isMultiLanguagePopupOpen", "isIphone",
                            "isIphone5", "I5_Width", "My_ScreenSize", "IsScaleWithAnimation"})
        EXPECT_TRUE(state.contains(key)) << key;
}

} // namespace
