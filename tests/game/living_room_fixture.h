// The living room's task tests: a room opened on one of its tasks as that
// task's class, in a 1024 x 768 window or in a 16:9 one (a tall phone, its
// room layer shifted right by the inset), and what the child heard.
#pragma once

#include <string>

#include "engine/runtime/engine_host.h"
#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "game/rooms/praise_voices.h"
#include "tests/game/room_fixture.h"

namespace wftest {

class LivingRoomTest : public RoomTest {
protected:
    // Room 2 opened on `task`, as the task's class (nullptr if it is another).
    template <class Task>
    Task* openTask(int task) {
        return dynamic_cast<Task*>(openRoom(2, task));
    }
    // Starts the engine again in a window of `width` x `height`, classed as the game classes
    // it (1136 x 640 is a tall phone, its room layer shifted right by the inset).
    void restartInWindow(int width, int height) {
        wf::Director::getInstance()->setRenderer(renderer);
        wf::EngineHost::shutdown();
        options.windowWidth = width;
        options.windowHeight = height;
        start();
        renderer = wf::Director::getInstance()->getRenderer();
        wf::Director::getInstance()->setRenderer(nullptr);
        classifyScreen(width, height);
    }
    // A point of the room layer where a finger touches it (the tall phone's shift included).
    wf::Vec2 onScreen(wf::Vec2 roomPoint) const { return room()->convertToWorldSpace(roomPoint); }

    int hintsSince(double since) const { return countSince(since, isHintVoice); }
    int praisesSince(double since) const { return countSince(since, isPraiseVoice); }

private:
    int countSince(double since, bool (*voice)(const std::string&)) const {
        int n = 0;
        for (const std::string& f : effectsSince(since)) n += voice(f) ? 1 : 0;
        return n;
    }
};

} // namespace wftest
