// The in-process headless harness that engine and game tests share: starts
// the engine headless (offscreen software rendering, recording audio, fixed
// 1/60 s frames, a fresh data folder), injects touches in design coordinates,
// advances game time and reads the trace, the recorded audio and the dump.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/application.h"

namespace wf {
class Node;
class Scene;
} // namespace wf

namespace wftest {

// An application that starts nothing: engine tests run their own scenes.
class EmptyApp : public wf::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options used by start(); tests may change them before calling it.
    wf::EngineOptions options;
    // Starts the engine with `app` (EmptyApp when null). Resources come from the
    // built resource folder; the data folder is fresh for each test unless
    // options.dataDir was set.
    void start(wf::Application* app = nullptr);
    // Runs `scene` as the running scene and advances one frame so that it is entered.
    void runScene(wf::Scene* scene);

    // Time.
    void frames(int count);
    void advance(double seconds); // whole frames: round(seconds * 60)
    double now() const;           // game time in seconds

    // Input in design coordinates; each is delivered at the next frame.
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    // down, one frame, up (advances one frame, the up is delivered at the next).
    void tap(float x, float y);
    // down, moves along the line one per frame for `seconds`, up; advances that time.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void back();

    // Trace.
    const std::vector<std::string>& traceLines() const { return traceLines_; }
    std::vector<nlohmann::json> traceEvents(const std::string& eventName) const;
    void clearTrace() { traceLines_.clear(); }
    // Recorded audio calls.
    wf::RecordingAudioBackend& audio() const;
    // Sound effects started from game time `since` on, by file base name, in order.
    std::vector<std::string> effectsSince(double since) const;
    // How many of those were `name` (a file base name, matched whole).
    int effectsPlayed(const std::string& name, double since = -1.0) const;
    // Audio calls ("playEffect", "stopAllEffects", ...) from `since` on, in order, as "call file".
    std::vector<std::string> audioCallsSince(double since) const;
    // The last volume a channel ("musicVolume" or "effectsVolume") was set to, or -1.
    float lastVolume(const std::string& call) const;
    static std::string baseName(const std::string& path);

    // The running screen's class name; "" while a transition plays.
    std::string runningScreen() const;
    // Runs at most `limit` seconds until `name` is the running screen.
    bool waitFor(const std::string& name, double limit);
    // The running scene as the `dump` JSON.
    nlohmann::json dump() const;
    // Depth-first search of the running scene for nodes matching `pred`.
    std::vector<wf::Node*> findNodes(const std::function<bool(wf::Node*)>& pred) const;
    // Sprites showing `file` in the running scene.
    std::vector<wf::Node*> findSprites(const std::string& file) const;
    // Writes a screenshot (PNG) into the test artefact folder; returns its path.
    std::string screenshot(const std::string& name) const;

public:
    // The folder for artefacts of this test run (screenshots), under the build folder.
    static std::string artefactDir();
    // A folder of this test process's own under artefactDir() ("NAME_PID/", made now), first on
    // the resource search path: the files a test writes there are found by name. One per
    // process, because ctest runs the cases of a suite side by side.
    static std::string resourceFolder(const std::string& name);

private:
    std::vector<std::string> traceLines_;
    EmptyApp emptyApp_;
    std::string tempDataDir_;
};

} // namespace wftest
