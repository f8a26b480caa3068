// The game started headless for the title screen, language chooser and room
// map tests: fresh globals, the desktop host bridge (calls land in the trace),
// English unless a test says otherwise, and helpers to reach the running
// screen, the host calls and the recorded sound effects.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "game/app/game_app.h"
#include "game/app/globals.h"
#include "game/bridge/host_bridge.h"
#include "tests/support/engine_fixture.h"

namespace wftest {

class TitleMapTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameGlobals();
        setHostBridge(nullptr); // start-up installs the desktop bridge
        options.language = "en";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        setHostBridge(nullptr);
        resetGameGlobals();
    }

    // Start-up, the splash, and the title screen built (1.5 s later).
    void startAtTitle() {
        start(&app);
        frames(1);
        advance(1.5);
        frames(1);
    }
    // Game time at which the running scene became the running one.
    double sceneStart(const std::string& name) const {
        double t = -1;
        for (const auto& e : traceEvents("scene"))
            if (e["name"] == name) t = e["t"].get<double>();
        return t;
    }

    // The running screen's layer when it is of class T (nullptr during a transition or otherwise).
    template <class T>
    T* screen() const {
        wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // The running screen's class name; "" while a transition plays.
    std::string runningScreen() const {
        wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
        if (!scene || dynamic_cast<wf::TransitionScene*>(scene)) return "";
        return scene->screenName();
    }

    // Host calls by operation name, in order, from the trace.
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> calls;
        for (const auto& e : traceEvents("host")) calls.push_back(e["call"].get<std::string>());
        return calls;
    }
    int hostCallCount(const std::string& operation) const {
        auto calls = hostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
    }
    // Sound effects started whose file ends with `name`, optionally only from time `since` on.
    int effectsPlayed(const std::string& name, double since = -1.0) const {
        int n = 0;
        for (const auto& e : audio().entries) {
            if (e.call != "playEffect" || e.time < since) continue;
            if (e.file.size() >= name.size() && e.file.compare(e.file.size() - name.size(), name.size(), name) == 0)
                ++n;
        }
        return n;
    }
    // The last volume the given channel ("musicVolume" or "effectsVolume") was set to, or -1.
    float lastVolume(const std::string& call) const {
        float v = -1.0f;
        for (const auto& e : audio().entries)
            if (e.call == call) v = e.volume;
        return v;
    }

    GameApp app;
};

} // namespace wftest
