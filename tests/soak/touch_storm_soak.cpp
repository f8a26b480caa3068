// The soak: a seeded storm of what small hands, a faulty host and a careless
// script can send, over every screen of the game in turn (title, map, the
// twelve tasks), at least 30 game minutes in all, reading `dump` and `state`
// as it goes. Then the child's road: from the title through the map into the
// book shelf, played by touch to its end. Not in the default test run: build
// and run it with `cmake --build build/asan --target soak` (see README).
//
// WF_SOAK_MINUTES (default 31) and WF_SOAK_SEED (default 19) change the run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/host_callbacks.h"
#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "game/app/globals.h"
#include "game/rooms/building.h"
#include "game/screens/scene_changes.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

// Every number of a dump is a number: JSON has no NaN, so one would show as null.
int nullsIn(const nlohmann::json& j) {
    if (j.is_null()) return 1;
    int n = 0;
    if (j.is_structured())
        for (const auto& child : j) n += nullsIn(child);
    return n;
}

struct Screen {
    std::string name;
    int room, task; // 0, 0: title; -1, 0: map
};

// The title, the map and every task of every room, as the building has them.
const std::vector<Screen> kScreens = [] {
    std::vector<Screen> screens{{"title", 0, 0}, {"map", -1, 0}};
    for (int room = 1; room <= kRoomCount; ++room)
        for (int task = 1; task <= kTasksPerRoom; ++task)
            screens.push_back({"room " + std::to_string(room) + " task " + std::to_string(task), room, task});
    return screens;
}();

class Soak : public Player {
protected:
    void startGame() {
        resetGameGlobals();
        setHostBridge(createDesktopHostBridge());
        start(&app_);
        wf::Director::getInstance()->setRenderer(nullptr); // dumps, not pictures
    }

    void open(const Screen& s) {
        wf::Scene* scene = nullptr;
        if (s.room == 0) {
            scene = createTitleScene();
        } else if (s.room < 0) {
            isMainScreen = true;
            Level_Showing = 0;
            scene = createRoomMapScene();
        } else {
            WhichLevel = s.room;
            Sub_Level = s.task;
            scene = createRoomScene(s.room);
        }
        ASSERT_NE(scene, nullptr) << s.name;
        wf::Director::getInstance()->replaceScene(scene);
        frames(1);
    }

    // Anywhere a finger can land, and where no finger can.
    wf::Vec2 anyPoint() {
        std::uniform_int_distribution<int> kind(0, 19);
        std::uniform_real_distribution<float> x(-50, 1074), y(-50, 818);
        switch (kind(random_)) {
        case 0: return {x(random_), 3e9f};
        case 1: return {-1e30f, y(random_)};
        case 2: return {std::nanf(""), y(random_)};
        default: return {x(random_), y(random_)};
        }
    }

    // One burst of input, then a few frames.
    void burst() {
        std::uniform_int_distribution<int> what(0, 99), finger(0, 4), pause(0, 4);
        const int w = what(random_);
        const int id = finger(random_);
        const wf::Vec2 p = anyPoint();
        if (w < 30) {
            down(p.x, p.y, id);
            frames(1);
            up(p.x, p.y, id);
        } else if (w < 55) {
            const wf::Vec2 to = anyPoint();
            down(p.x, p.y, id);
            for (int i = 1; i <= 20; ++i) {
                move(p.x + (to.x - p.x) * i / 20, p.y + (to.y - p.y) * i / 20, id);
                frames(1);
            }
            up(to.x, to.y, id);
        } else if (w < 75) {
            down(p.x, p.y, id); // a resting finger or palm, lifted some later burst or never
        } else if (w < 85) {
            move(p.x, p.y, id);
        } else if (w < 90) {
            up(p.x, p.y, id);
        } else if (w < 92) {
            back();
        } else if (w < 94) {
            wf::EngineHost::enterBackground();
            frames(pause(random_));
            wf::EngineHost::enterForeground();
        } else {
            static const char* const names[] = {"ScaleMyView", "isAdColonyAdAvailable", "AdColonyVideoShown",
                                                "saveShareCallback", "NoSuchCallback"};
            static const char* const args[] = {"0", "3", "-7", "2147483647", "nan", "1e39", "", "x"};
            std::uniform_int_distribution<int> n(0, 4), a(0, 7);
            wf::HostCallbacks::deliver(names[n(random_)], args[a(random_)]);
        }
        ++inputs_;
        frames(pause(random_));
    }

    void storm(const Screen& s, double seconds) {
        SCOPED_TRACE(s.name);
        open(s);
        const double end = time() + seconds;
        double nextLook = time();
        while (time() < end) {
            burst();
            if (time() >= nextLook) {
                ASSERT_EQ(nullsIn(dump()["tree"]), 0) << "a number of the dump is not a number on " << s.name;
                ASSERT_TRUE(state().is_object());
                ++looks_;
                nextLook = time() + 5.0;
            }
        }
        for (int id = 0; id <= 4; ++id) up(20, 20, id); // every finger off before the next screen
        frames(2);
    }

    // The child's road: title, map, the book shelf, played to its end.
    void playTheRoadToTheBookShelf() {
        for (int id = 0; id <= 4; ++id) up(20, 20, id);
        resetGameGlobals();
        open(kScreens[0]);
        wait(2.5); // the title takes touches 2 s after it shows
        Seen play;
        for (const Seen& s : look().withFile("btn_play.png"))
            if (s.visible) play = s;
        ASSERT_TRUE(play.visible) << "no play button on the title";
        press(play.centre());
        release();
        wait(8.0); // the fade, and the descent from the sky onto the study
        ASSERT_EQ(look().screen, "LevelScreen");
        Seen shelf;
        for (const Seen& s : look().withFile("Phs1_MV_BookRack1.png"))
            if (s.visible && s.onScreen()) shelf = s;
        ASSERT_TRUE(shelf.visible) << "the book shelf is not on the map";
        press(shelf.centre());
        release();
        wait(3.0);
        ASSERT_EQ(look().screen, "Phase1");
        ASSERT_EQ(Sub_Level, 1);
        Strategy* bookShelf = nullptr;
        for (Strategy* s : strategies())
            if (s->room() == 1 && s->task() == 1) bookShelf = s;
        ASSERT_NE(bookShelf, nullptr);
        const double done = bookShelf->playToCompletion(*this);
        ASSERT_GE(done, 0.0);
        wait(done + bookShelf->celebrationDelay() + 1.0 - time());
        EXPECT_EQ(state()["Level1_Sub_Level_Finished"][1], true);
        shot("soak_book_shelf_done");
    }

    GameApp app_;
    std::mt19937 random_{uint32_t(envNumber("WF_SOAK_SEED", 19))};
    long inputs_ = 0;
    int looks_ = 0;
};

TEST_F(Soak, StormOverEveryScreenThenTheRoadToTheBookShelf) {
    const double minutes = envNumber("WF_SOAK_MINUTES", 31);
    startGame();
    const double perScreen = minutes * 60.0 / (kScreens.size());
    for (const Screen& s : kScreens) {
        storm(s, perScreen);
        if (HasFatalFailure()) return;
    }
    const double stormed = time();
    playTheRoadToTheBookShelf();
    std::printf("soak: %.1f game minutes of storm over %zu screens, %ld inputs, %d dumps and states read; "
                "then the book shelf played to its end at %.1f game minutes\n",
                stormed / 60.0, kScreens.size(), inputs_, looks_, time() / 60.0);
}

} // namespace
} // namespace player
