// The engine host: lifecycle calls reach the application once per change,
// fingers down when the app leaves are cancelled, stray input is ignored, and
// an application that fails to launch leaves the engine stopped.
#include "engine/runtime/engine_host.h"

#include <functional>
#include <limits>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

class CountingApp : public wf::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return launchResult;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    bool launchResult = true;
    int launches = 0, backgrounds = 0, foregrounds = 0;
};

class TouchCounter : public wf::Layer {
public:
    static TouchCounter* create() { return wf::createAutoreleased<TouchCounter>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const wf::Touches& t) override {
        began += int(t.size());
        lastBegan = t.back().location;
    }
    void onTouchesMoved(const wf::Touches& t) override { moved += int(t.size()); }
    void onTouchesEnded(const wf::Touches& t) override { ended += int(t.size()); }
    void onTouchesCancelled(const wf::Touches& t) override { cancelled += int(t.size()); }
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    wf::Vec2 lastBegan;
};

class EngineHostTest : public wftest::EngineFixture {
protected:
    TouchCounter* startWithLayer() {
        start(&app);
        wf::Scene* scene = wf::Scene::create();
        TouchCounter* layer = TouchCounter::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
    CountingApp app;
};

TEST_F(EngineHostTest, LifecycleReachesTheAppOncePerChange) {
    startWithLayer();
    EXPECT_EQ(app.launches, 1);
    wf::EngineHost::enterForeground(); // not in the background: nothing to do
    wf::EngineHost::enterBackground();
    wf::EngineHost::enterBackground(); // minimised and unfocused at once
    wf::EngineHost::enterForeground();
    wf::EngineHost::enterForeground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST_F(EngineHostTest, FingersDownWhenTheAppLeavesAreCancelled) {
    TouchCounter* layer = startWithLayer();
    down(100, 100, 1);
    down(200, 200, 2);
    frames(1);
    wf::EngineHost::enterBackground();
    frames(1);
    EXPECT_EQ(layer->began, 2);
    EXPECT_EQ(layer->cancelled, 2);
    // Those fingers are gone: their late moves and ups go nowhere.
    move(150, 150, 1);
    up(150, 150, 1);
    frames(1);
    EXPECT_EQ(layer->moved, 0);
    EXPECT_EQ(layer->ended, 0);
}

TEST_F(EngineHostTest, StrayInputIsIgnored) {
    TouchCounter* layer = startWithLayer();
    move(10, 10, 7); // a move and an up of a finger that never went down
    up(10, 10, 7);
    frames(1);
    EXPECT_EQ(layer->moved + layer->ended, 0);
    EXPECT_FALSE(wf::EngineHost::screenshot("/no/such/folder/shot.png"));
}

// Every host (window, script, phone library) hands its points to these entry
// points; a point that is not a number stops here and a finger still lifts.
TEST_F(EngineHostTest, PointsThatAreNotNumbersNeverReachTheGame) {
    TouchCounter* layer = startWithLayer();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const wf::Vec2 bad[] = {{nan, 10}, {10, nan}, {inf, 10}, {10, -inf}};
    for (const wf::Vec2& p : bad) {
        wf::EngineHost::touchDown(1, p); // no finger goes down
        wf::EngineHost::touchDown(2, {10, 10});
        wf::EngineHost::touchMove(2, p); // this move is dropped
        wf::EngineHost::touchUp(2, p);   // the finger lifts where it was
        frames(1);
    }
    EXPECT_EQ(layer->began, 4);
    EXPECT_EQ(layer->moved, 0);
    EXPECT_EQ(layer->ended, 4);
    // Every number of the dump is a number (JSON has no NaN: it would show as null).
    std::function<int(const nlohmann::json&)> nulls = [&](const nlohmann::json& j) {
        int n = j.is_null() ? 1 : 0;
        if (j.is_structured())
            for (const auto& child : j) n += nulls(child);
        return n;
    };
    const nlohmann::json scene = dump();
    EXPECT_TRUE(scene.contains("tree") && scene["tree"].is_object());
    EXPECT_EQ(nulls(scene), 0) << scene;
    EXPECT_EQ(traceEvents("log").size(), 12u);

    // Far off, but a number: held a million units out, where distances fit an int.
    layer->lastBegan = {};
    wf::EngineHost::touchDown(3, {3e9f, -1e38f});
    frames(1);
    EXPECT_EQ(layer->lastBegan, wf::Vec2(1e6f, -1e6f));
    wf::EngineHost::touchUp(3, {0, 0});
}

TEST_F(EngineHostTest, FailedLaunchLeavesTheEngineStoppedAndRestartable) {
    app.launchResult = false;
    options.dataDir = artefactDir() + "engine-host-data";
    EXPECT_FALSE(wf::EngineHost::start(options, &app));
    EXPECT_FALSE(wf::EngineHost::isStarted());
    wf::EngineHost::frame(1.0f / 60.0f); // harmless when stopped
    wf::EngineHost::shutdown();
    app.launchResult = true;
    start(&app);
    EXPECT_TRUE(wf::EngineHost::isStarted());
    EXPECT_EQ(app.launches, 2);
}

} // namespace
