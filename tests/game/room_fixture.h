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
#include "game/rooms/phase1.h"
#include "game/rooms/phase2.h"
#include "game/rooms/phase3.h"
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
    // Room `room` with nothing of its task built, whatever tasks exist: the frame
    // alone, for tests of the frame that a task's own prompts and timers would disturb.
    RoomFrame* openBareRoom(int room, int task) {
        Sub_Level = task;
        builtAt = now();
        switch (room) {
        case 1: runScene(RoomFrame::taskScene<Phase1>()); break;
        case 2: runScene(RoomFrame::taskScene<Phase2>()); break;
        default: runScene(RoomFrame::taskScene<Phase3>()); break;
        }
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

    // Fingers in design coordinates, each delivered and one frame run; the
    // helpers remember where each finger is, so lift() lifts it there.
    void press(wf::Vec2 p, int finger = 0) {
        down(p.x, p.y, finger);
        frames(1);
        fingers[finger] = p;
    }
    void moveTo(wf::Vec2 p, int finger = 0) {
        move(p.x, p.y, finger);
        frames(1);
        fingers[finger] = p;
    }
    void lift(int finger = 0) {
        up(fingers[finger].x, fingers[finger].y, finger);
        frames(1);
    }
    // The touches of fingers `ids` cancelled where they are, in one event (the
    // system may cancel some fingers of a gesture; the script's `cancel` ends all).
    void cancelTouches(std::initializer_list<int> ids) {
        wf::Touches touches;
        for (int id : ids) touches.push_back(wf::Touch{id, fingers[id], fingers[id], fingers[id]});
        wf::Director::getInstance()->queueTouchesCancelled(touches);
        frames(1);
    }
    // Fingers 1, 2, 3 ... down at `points` in one event, as a palm comes down.
    void palmDown(std::initializer_list<wf::Vec2> points) {
        int id = 1;
        for (const wf::Vec2& p : points) {
            down(p.x, p.y, id);
            fingers[id++] = p;
        }
        frames(1);
    }
    wf::Vec2 fingers[10];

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
