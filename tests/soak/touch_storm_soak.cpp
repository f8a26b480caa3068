// The soak: a seeded storm of what small hands, a faulty host and a careless
// script can send, over every screen of the game in turn (title, map, the
// twelve tasks), at least 30 game minutes in all, reading `dump` and `state`
// as it goes. Some of it no script can send (points that are not numbers, host
// callbacks straight from the host), so it runs in-process. Then the child's
// road still works: from the title through the map into the book shelf, which
// takes a touch (a loose book follows the finger). Playing every task to its
// end after a storm is the one player's (play_headless.py --storm). Not in the
// default test run: build and run it with `cmake --build build/asan --target
// soak` (see README).
//
// WF_SOAK_MINUTES (default 31) and WF_SOAK_SEED (default 19) change the run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/host_callbacks.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "game/app/globals.h"
#include "game/rooms/building.h"
#include "game/screens/scene_changes.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "game/app/game_state_command.h"
#include "tests/support/engine_fixture.h"

namespace soak {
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

// A picture of the running scene as a finger finds it: its centre in world coordinates.
struct Shown {
    bool found = false;
    float x = 0, y = 0;
};

// The first visible node showing `file` whose centre lies on the 1024 x 768 screen.
Shown firstShown(const nlohmann::json& node, const std::string& file, bool parentVisible = true) {
    const bool visible = parentVisible && node.value("visible", true);
    if (visible && node.value("file", "") == file && node.contains("box") && node["box"].size() == 4) {
        const auto& b = node["box"];
        const float x = b[0].get<float>() + b[2].get<float>() / 2, y = b[1].get<float>() + b[3].get<float>() / 2;
        if (x >= 0 && x <= 1024 && y >= 0 && y <= 768) return {true, x, y};
    }
    if (node.contains("children"))
        for (const auto& child : node["children"]) {
            const Shown s = firstShown(child, file, visible);
            if (s.found) return s;
        }
    return {};
}

class Soak : public wftest::EngineFixture {
protected:
    void startGame() {
        resetGameGlobals();
        setHostBridge(createDesktopHostBridge());
        start(&app_);
        renderer_ = wf::Director::getInstance()->getRenderer();
        wf::Director::getInstance()->setRenderer(nullptr); // dumps, not pictures
    }

    void TearDown() override {
        if (renderer_) wf::Director::getInstance()->setRenderer(renderer_);
        EngineFixture::TearDown();
        resetGameGlobals();
    }

    Shown shown(const std::string& file) const { return firstShown(dump()["tree"], file); }
    std::string screen() const { return dump().value("scene", ""); }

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
        const double end = now() + seconds;
        double nextLook = now();
        while (now() < end) {
            burst();
            if (now() >= nextLook) {
                ASSERT_EQ(nullsIn(dump()["tree"]), 0) << "a number of the dump is not a number on " << s.name;
                ASSERT_TRUE(gameStateJson().is_object());
                ++looks_;
                nextLook = now() + 5.0;
            }
        }
        for (int id = 0; id <= 4; ++id) up(20, 20, id); // every finger off before the next screen
        frames(2);
    }

    // The child's road: title, map, the book shelf, which takes a touch.
    void walkTheRoadToTheBookShelf() {
        for (int id = 0; id <= 4; ++id) up(20, 20, id);
        resetGameGlobals();
        open(kScreens[0]);
        advance(2.5); // the title takes touches 2 s after it shows
        const Shown play = shown("btn_play.png");
        ASSERT_TRUE(play.found) << "no play button on the title";
        tap(play.x, play.y);
        advance(8.0); // the fade, and the descent from the sky onto the study
        ASSERT_EQ(screen(), "LevelScreen");
        const Shown shelf = shown("Phs1_MV_BookRack1.png");
        ASSERT_TRUE(shelf.found) << "the book shelf is not on the map";
        tap(shelf.x, shelf.y);
        advance(3.0);
        ASSERT_EQ(screen(), "Phase1");
        ASSERT_EQ(Sub_Level, 1);
        // A loose book pressed follows the finger up towards the shelf.
        advance(2.1); // touch comes on 2 s after a task is built
        std::string file;
        Shown book;
        for (int k = 1; k <= 4 && !book.found; ++k) {
            file = "Phase1_BookView_Self_Book" + std::to_string(k) + ".png";
            book = shown(file);
        }
        ASSERT_TRUE(book.found) << "no loose book on the shelf's floor";
        // Held, it shows its lifted look, which goes where the finger goes.
        const std::string lifted = file.substr(0, file.size() - 4) + "_Shadow.png";
        down(book.x, book.y);
        frames(1);
        std::vector<Shown> held;
        for (int i = 1; i <= 12; ++i) {
            move(book.x, book.y + 10.0f * i);
            frames(1);
            if (i == 4 || i == 12) held.push_back(shown(lifted));
        }
        up(book.x, book.y + 120.0f);
        frames(1);
        ASSERT_TRUE(held[0].found && held[1].found) << file << " was not lifted when it was taken";
        EXPECT_NEAR(held[1].y - held[0].y, 80.0f, 10.0f) << file << " did not follow the finger";
    }

    GameApp app_;
    wf::Renderer* renderer_ = nullptr;
    std::mt19937 random_{uint32_t(envNumber("WF_SOAK_SEED", 19))};
    long inputs_ = 0;
    int looks_ = 0;
};

TEST_F(Soak, StormOverEveryScreenThenTheRoadToTheBookShelfTakesATouch) {
    const double minutes = envNumber("WF_SOAK_MINUTES", 31);
    startGame();
    const double perScreen = minutes * 60.0 / (kScreens.size());
    for (const Screen& s : kScreens) {
        storm(s, perScreen);
        if (HasFatalFailure()) return;
    }
    const double stormed = now();
    walkTheRoadToTheBookShelf();
    std::printf("soak: %.1f game minutes of storm over %zu screens, %ld inputs, %d dumps and states read; "
                "then the road to the book shelf, which took a touch, at %.1f game minutes\n",
                stormed / 60.0, kScreens.size(), inputs_, looks_, now() / 60.0);
}

} // namespace
} // namespace soak
