// The touch-only player: a test tool that plays the game as a child would. It
// learns where things are only from the `dump` of the running scene (each
// node's picture, visibility and world box) and acts only with a finger:
// down, moves of at most 20 design units a frame, up. What it hears and what
// the game keeps it reads from the trace and from the `state` command's JSON.
//
// A task's way of being played is a Strategy (strategy.h), one file per task
// under strategies/.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"
#include "game/app/game_app.h"
#include "game/rooms/praise_voices.h"
#include "tests/support/engine_fixture.h"

namespace player {

// One node of a dump, as the player sees it.
struct Seen {
    std::string kind;
    std::string file; // pictures and picture buttons; "" otherwise
    int tag = -1;
    bool visible = false; // itself and every parent visible
    wf::Rect box;         // world (touch) coordinates
    wf::Vec2 scale;
    int actions = 0;
    int opacity = 255; // 0 (nothing shows) to 255
    wf::Vec2 centre() const { return {box.getMidX(), box.getMidY()}; }
    // Inside the 1024 x 768 window, where a finger can reach it.
    bool onScreen() const;
};

// Every node of one dump, depth first.
class View {
public:
    explicit View(const nlohmann::json& dump);
    // Nodes showing exactly `file`, in draw order.
    std::vector<Seen> withFile(const std::string& file) const;
    std::string screen; // the dump's "scene"
    std::vector<Seen> nodes;

private:
    void collect(const nlohmann::json& node, bool parentVisible);
};

class Player : public wftest::EngineFixture {
public:
    // Longest finger travel in one frame, in design units.
    static constexpr float kStep = 20.0f;

    // The game started headless and the room opened on task `task` of room `room`.
    void openTask(int room, int task);
    // The same in a window of another size, as the game starts on a device of
    // that screen (a 1136 x 640 window is a tall phone with its inset).
    void openTaskInWindow(int room, int task, int width, int height);

    // What the child sees now. The scene only changes from one frame to the next
    // (touches are delivered at a frame), so a frame's view is read once.
    const View& look() const;
    // A new run of the engine counts its frames from 0 again: what was seen is forgotten.
    void forgetWhatWasSeen() { seenFrame_ = ~uint64_t(0); }
    void wait(double seconds) { advance(seconds); }
    void waitFrames(int n) { frames(n); }
    double time() const { return now(); }

    // The finger: down at a point, a glide in steps of at most kStep a frame, up.
    void press(wf::Vec2 p);
    void glide(wf::Vec2 to);
    void release();
    // Glides on, one step a frame, while `keepGoing()` holds (at most to `to`).
    // Returns true when it stopped early.
    template <class Pred>
    bool glideWhile(wf::Vec2 to, Pred keepGoing);
    wf::Vec2 finger() const { return finger_; }

    // The `state` command's answer (the game's globals).
    nlohmann::ordered_json state() const;
    // Trace events of one kind from game time `since` on.
    std::vector<nlohmann::json> events(const std::string& name, double since = -1.0) const;
    // Sound effects started from `since` on, by file name, in order.
    std::vector<std::string> soundsSince(double since) const;
    // How often `file` started from `since` on.
    int heard(const std::string& file, double since) const;

    // Looks every 0.1 s, for at most `seconds`, until `holds(view)` is true; returns whether it came.
    template <class Holds>
    bool waitUntil(Holds holds, double seconds = 3.0);
    // Looks every 0.1 s, for at most `seconds`, until `find(view)` finds something; returns what it found.
    template <class Find>
    auto waitToFind(Find find, double seconds = 3.0) -> decltype(find(std::declval<const View&>()));

    // A screenshot of the next frame into the test artefact folder (PNG); returns its path.
    // The player plays without drawing (the director draws only with a renderer);
    // a shot draws that one frame.
    std::string shot(const std::string& name);
    // Put before every shot's name (tests that play a task in an unusual way keep their shots apart).
    std::string shotPrefix;

protected:
    void TearDown() override;

private:
    std::vector<wf::Vec2> pathTo(wf::Vec2 to) const;
    wf::Renderer* renderer_ = nullptr;
    GameApp app_;
    wf::Vec2 finger_;
    bool down_ = false;
    mutable View seen_{nlohmann::json::object()};
    mutable uint64_t seenFrame_ = ~uint64_t(0);
};

template <class Pred>
bool Player::glideWhile(wf::Vec2 to, Pred keepGoing) {
    for (const wf::Vec2& p : pathTo(to)) {
        if (!keepGoing()) return true;
        move(p.x, p.y);
        finger_ = p;
        frames(1);
    }
    return !keepGoing();
}

template <class Holds>
bool Player::waitUntil(Holds holds, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
        if (holds(look())) return true;
        wait(0.1);
    }
    return holds(look());
}

template <class Find>
auto Player::waitToFind(Find find, double seconds) -> decltype(find(std::declval<const View&>())) {
    decltype(find(std::declval<const View&>())) found;
    waitUntil(
        [&](const View& v) {
            found = find(v);
            return !found.empty();
        },
        seconds);
    return found;
}

// Whether any node showing `file` is visible.
bool anyVisible(const View& v, const std::string& file);
// The praise voice files are the game's own table.
using ::isPraiseVoice;

} // namespace player
