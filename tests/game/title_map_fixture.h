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
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "game/app/game_app.h"
#include "game/app/globals.h"
#include "game/bridge/host_bridge.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "game/screens/level_screen.h"
#include "tests/support/engine_fixture.h"

namespace wftest {

class TitleMapTest : public EngineFixture {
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
    // Taps the room's picture centre plus `offset` on the running map.
    void tapRoom(int room, wf::Vec2 offset) {
        LevelScreen* map = screen<LevelScreen>();
        ASSERT_NE(map, nullptr);
        const wf::Vec2 p = map->roomPictures[room]->getPosition() + offset;
        tap(p.x, p.y);
        frames(1);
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
    GameApp app;
};

} // namespace wftest
