// The engine started headless with a room opened directly on a task: fresh
// globals, a recording host bridge, and helpers to reach the room, its panel
// and the sound effects it played.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/bridge/host_bridge.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/room_frame.h"
#include "game/screens/scene_changes.h"
#include "tests/game/recording_host_bridge.h"
#include "tests/support/engine_fixture.h"

namespace wftest {

class RoomTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameGlobals();
        My_ScreenSize = wf::Size(1024, 768);
        setHostBridge(std::make_unique<RecordingHostBridge>(&hostCalls));
        start();
        // These tests read the scene graph, not pixels: frames skip drawing
        // (the director draws only with a renderer), which keeps the long
        // timelines fast. shot() draws one frame for a screenshot.
        renderer = wf::Director::getInstance()->getRenderer();
        wf::Director::getInstance()->setRenderer(nullptr);
    }
    void TearDown() override {
        if (renderer) wf::Director::getInstance()->setRenderer(renderer);
        EngineFixture::TearDown();
        setHostBridge(nullptr);
        resetGameGlobals();
    }

    // Opens room `room` on task `task` as the running scene (entered, one frame on).
    RoomFrame* openRoom(int room, int task) {
        Sub_Level = task;
        builtAt = now();
        runScene(createRoomScene(room));
        return this->room();
    }
    // Runs until `seconds` after the room was opened.
    void advanceTo(double seconds) {
        const double left = builtAt + seconds - now();
        if (left > 0) advance(left);
    }
    // The running room layer (nullptr during a transition or on another screen).
    RoomFrame* room() const {
        wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<RoomFrame*>(scene->getChildren().front());
    }
    std::string runningScreen() const {
        wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
        return scene ? scene->screenName() : "";
    }
    // Runs at most `limit` seconds until `name` is the running screen.
    bool waitFor(const std::string& name, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && runningScreen() != name; ++i) frames(1);
        return runningScreen() == name;
    }

    // Sound effects started from game time `since` on (file names as the game asked).
    std::vector<std::string> effectsSince(double since) const {
        std::vector<std::string> files;
        for (const auto& e : audio().entries)
            if (e.call == "playEffect" && e.time >= since) files.push_back(baseName(e.file));
        return files;
    }
    int effectsPlayed(const std::string& name, double since = -1.0) const {
        auto files = effectsSince(since);
        return static_cast<int>(std::count(files.begin(), files.end(), name));
    }
    // Audio calls ("playEffect", "stopAllEffects", ...) from `since` on, in order, as "call file".
    std::vector<std::string> audioCallsSince(double since) const {
        std::vector<std::string> calls;
        for (const auto& e : audio().entries)
            if (e.time >= since) {
                std::string call = e.call;
                if (!e.file.empty()) call.append(1, ' ').append(baseName(e.file));
                calls.push_back(call);
            }
        return calls;
    }
    float lastVolume(const std::string& call) const {
        float v = -1.0f;
        for (const auto& e : audio().entries)
            if (e.call == call) v = e.volume;
        return v;
    }
    static std::string baseName(const std::string& path) {
        const auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    // A panel button's centre in world (touch) coordinates.
    static wf::Vec2 buttonPoint(wf::Menu* menu) { return menu->getParent()->convertToWorldSpace(menu->getPosition()); }
    void press(wf::Menu* menu) {
        const wf::Vec2 p = buttonPoint(menu);
        tap(p.x, p.y);
        frames(1);
    }

    // A screenshot of the next frame, drawn (tests run without drawing otherwise).
    std::string shot(const std::string& name) {
        wf::Director::getInstance()->setRenderer(renderer);
        frames(1);
        const std::string path = screenshot(name);
        wf::Director::getInstance()->setRenderer(nullptr);
        return path;
    }

    std::vector<RecordingHostBridge::Call> hostCalls;
    wf::Renderer* renderer = nullptr;
    double builtAt = 0;
};

} // namespace wftest
