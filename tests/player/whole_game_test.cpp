// The whole game by touch, as a child would play it: from start-up through the
// title and the map into each room's first task, every task's demonstration
// copied, then every task played to its end through Next, a shared picture in
// each room, Menu back to the map (which shows the room's finished looks), and
// Home back to the title, which clears every flag. A task joins this run by
// its strategy alone (tests/player/strategies); the run covers what is listed.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "game/app/globals.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "tests/player/strategy.h"

namespace fs = std::filesystem;

namespace player {
namespace {

// The picture on the map that stands for each room's first task: where a child taps.
const char* const kFirstTaskOnTheMap[] = {"", "Phs1_MV_BookRack1.png", "Phase2_MainView_Shoes_Table1.png",
                                          "phs3_MV_Cleaner.png"};

Strategy* strategyFor(int room, int task) {
    for (Strategy* s : strategies())
        if (s->room() == room && s->task() == task) return s;
    return nullptr;
}

std::string roomScreen(int room) { return "Phase" + std::to_string(room); }

class WholeGame : public Player {
protected:
    // The game as the desktop starts it, in a window of w x h pixels.
    void startGame(int width, int height) {
        forgetWhatWasSeen();
        resetGameGlobals();
        options.windowWidth = width;
        options.windowHeight = height;
        setHostBridge(createDesktopHostBridge());
        start(&app_);
        // Frames are not drawn (the player reads dumps); shots draw their own frame.
        wf::Director::getInstance()->setRenderer(nullptr);
    }

    uint64_t frameNow() const { return wf::Director::getInstance()->getTotalFrames(); }

    // Waits at most `limit` seconds for a `scene` event of `screen` after frame `since`.
    bool waitForScene(const std::string& screen, uint64_t since, double limit) {
        for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
            for (const auto& e : events("scene"))
                if (e.value("name", "") == screen && e.value("frame", uint64_t(0)) > since) return true;
            waitFrames(1);
        }
        return false;
    }

    // The first node showing `file` that a finger can see: visible, of some size.
    bool showing(const std::string& file, Seen* found = nullptr) {
        for (const Seen& s : look().withFile(file))
            if (s.visible && s.box.size.width > 1.0f && s.box.size.height > 1.0f) {
                if (found) *found = s;
                return true;
            }
        return false;
    }

    Seen find(const std::string& file) {
        Seen s;
        if (!showing(file, &s)) ADD_FAILURE() << "nothing showing " << file << " on " << look().screen;
        return s;
    }

    void tapOn(const std::string& file) {
        const Seen s = find(file);
        press(s.centre());
        release();
    }

    // The building moves with the finger: drag until the room's picture is in the middle.
    void bringRoomIntoView(int room) {
        const std::string picture = "Level" + std::to_string(room) + "_Dirty_Room.png";
        for (int i = 0; i < 12; ++i) {
            const auto pictures = look().withFile(picture);
            ASSERT_FALSE(pictures.empty());
            const float off = 384.0f - pictures.front().centre().y;
            if (std::fabs(off) < 120.0f) return;
            const float by = std::clamp(off, -300.0f, 300.0f);
            press({512.0f, 384.0f - by / 2});
            glide({512.0f, 384.0f + by / 2});
            release();
            wait(0.3);
        }
        ADD_FAILURE() << "room " << room << " never came into view";
    }

    void pressPanelButton(const std::string& file, int room) {
        const uint64_t at = frameNow();
        tapOn(file);
        ASSERT_TRUE(waitForScene(roomScreen(room), at, 4.0)) << file << " did not open a task";
    }

    // One room: into its first task from the map, every demonstration copied
    // (Next from task to task), Prev back to the first task (each task starts
    // afresh when it is entered, and none is finished yet, so no flag is lost),
    // every task played through Next, a share, and Menu to the map.
    void playRoom(int room) {
        SCOPED_TRACE("room " + std::to_string(room));
        bringRoomIntoView(room);
        uint64_t at = frameNow();
        tapOn(kFirstTaskOnTheMap[room]);
        ASSERT_TRUE(waitForScene(roomScreen(room), at, 4.0)) << "the map did not open the room";
        for (int task = 1; task <= 4; ++task) {
            if (Strategy* s = strategyFor(room, task)) {
                SCOPED_TRACE(s->name() + " demonstration");
                s->repeatDemonstration(*this);
                wait(0.6);
            }
            if (task < 4) pressPanelButton("Setting_Next.png", room);
        }
        for (int task = 4; task > 1; --task) pressPanelButton("Setting_Prev.png", room);

        for (int task = 1; task <= 4; ++task) {
            Strategy* s = strategyFor(room, task);
            if (s) {
                SCOPED_TRACE(s->name());
                const double done = s->playToCompletion(*this);
                played.push_back(s->name());
                ASSERT_GE(done, 0.0);
                wait(std::max(0.0, done + s->celebrationDelay() + 1.0 - time()));
                EXPECT_EQ(state()["Level" + std::to_string(room) + "_Sub_Level_Finished"][task], true);
                shot("whole_game_room" + std::to_string(room) + "_task" + std::to_string(task));
            }
            if (task < 4) pressPanelButton("Setting_Next.png", room);
        }
        // The column is out after the fourth task (or, if it is not played, the gear opens it).
        if (!showing("Setting_Share.png")) {
            tapOn("Setting_Setting.png");
            wait(1.5);
        }
        const double shareAt = time();
        tapOn("Setting_Share.png");
        const auto shares = events("host", shareAt);
        EXPECT_TRUE(std::any_of(shares.begin(), shares.end(), [](const auto& e) {
            return e.value("call", "") == "SaveImageAndroidJNI";
        })) << "the picture was offered for sharing";
        wait(2.1);
        at = frameNow();
        tapOn("Setting_Menu.png");
        ASSERT_TRUE(waitForScene("LevelScreen", at, 4.0)) << "Menu did not lead to the map";
        wait(1.0);
        bringRoomIntoView(room);
        shot("whole_game_map_after_room" + std::to_string(room));
    }

    // The whole run; returns the trace.
    std::vector<std::string> playEverything(int width, int height) {
        startGame(width, height);
        EXPECT_TRUE(waitForScene("Baby_Main_Screen", 0, 3.0));
        wait(2.2); // the title takes touches 2 s after it shows
        const uint64_t at = frameNow();
        tapOn("btn_play.png");
        EXPECT_TRUE(waitForScene("LevelScreen", at, 4.0)) << "the play button did not lead to the map";
        wait(5.5); // the descent from the sky
        for (int room = 1; room <= 3; ++room)
            if (std::any_of(strategies().begin(), strategies().end(),
                            [room](Strategy* s) { return s->room() == room; }))
                playRoom(room);
        const uint64_t home = frameNow();
        tapOn("Setting_Home.png");
        EXPECT_TRUE(waitForScene("Baby_Main_Screen", home, 4.0)) << "Home did not lead to the title";
        wait(1.0);
        const auto s = state();
        for (int room = 1; room <= 3; ++room)
            for (int task = 1; task <= 4; ++task)
                EXPECT_EQ(s["Level" + std::to_string(room) + "_Sub_Level_Finished"][task], false)
                    << "the title clears every flag";
        return traceLines();
    }

    GameApp app_;
    std::vector<std::string> played;
};

TEST_F(WholeGame, EveryListedTaskFromStartUpAndBack) {
    playEverything(1024, 768);
    std::string names;
    for (const auto& n : played) names += " " + n;
    RecordProperty("tasks", names);
    std::printf("the whole game played:%s\n", names.c_str());
    EXPECT_EQ(played.size(), strategies().size()) << "every listed task was played";
}

TEST_F(WholeGame, EveryListedTaskInATallWindow) { playEverything(1136, 640); }

TEST_F(WholeGame, TheSameSeedPlaysTheSameTraceTwice) {
    const std::vector<std::string> first = playEverything(1024, 768);
    wf::EngineHost::shutdown();
    clearTrace();
    played.clear();
    // The same fresh data folder again: the second run starts as the first did.
    for (const auto& entry : fs::directory_iterator(options.dataDir)) fs::remove_all(entry.path());
    const std::vector<std::string> second = playEverything(1024, 768);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "trace line " << i;
}

} // namespace
} // namespace player
