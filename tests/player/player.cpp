// The touch-only player: reading the dump, moving the finger, reading the trace.
#include "tests/player/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "game/app/game_state_command.h"
#include "game/app/globals.h"
#include "game/rooms/praise_voices.h"
#include "game/screens/scene_changes.h"
#include "hosts/desktop/desktop_host_bridge.h"

namespace player {

// Only the centre is tested, with the edges included: a box half outside still counts while its
// centre is at x = 1024. Visibility and opacity play no part, so callers check `visible`
// themselves.
bool Seen::onScreen() const {
    const wf::Vec2 c = centre();
    return c.x >= 0 && c.x <= 1024 && c.y >= 0 && c.y <= 768;
}

View::View(const nlohmann::json& dump) {
    screen = dump.value("scene", "");
    // A dump without a tree leaves `nodes` empty, so lookups find nothing instead of failing.
    if (dump.contains("tree")) collect(dump["tree"], true);
}

void View::collect(const nlohmann::json& node, bool parentVisible) {
    Seen seen;
    seen.kind = node.value("kind", "");
    seen.file = node.value("file", "");
    seen.tag = node.value("tag", -1);
    // The flag is handed down the recursion: under a hidden parent a node counts as hidden even if
    // its own flag is true.
    seen.visible = parentVisible && node.value("visible", true);
    if (node.contains("box") && node["box"].size() == 4) {
        const auto& b = node["box"];
        seen.box = wf::Rect(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
    }
    if (node.contains("scale") && node["scale"].size() == 2)
        seen.scale = wf::Vec2(node["scale"][0].get<float>(), node["scale"][1].get<float>());
    seen.actions = node.value("actions", 0);
    seen.opacity = node.value("opacity", 255);
    // Stored before its children are visited, which gives the parent-first order that withFile
    // keeps.
    nodes.push_back(seen);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect(child, seen.visible);
}

std::vector<Seen> View::withFile(const std::string& file) const {
    std::vector<Seen> found;
    for (const Seen& s : nodes)
        if (s.file == file) found.push_back(s);
    return found;
}

const View& Player::look() const {
    const uint64_t frame = wf::Director::getInstance()->getTotalFrames();
    if (frame != seenFrame_) {
        // This overwrites the view that earlier calls returned by reference; a caller comparing
        // two moments must copy the View.
        seen_ = View(dump());
        seenFrame_ = frame;
    }
    return seen_;
}

void Player::openTask(int room, int task) {
    forgetWhatWasSeen();
    resetGameGlobals();
    My_ScreenSize = wf::Size(1024, 768);
    start();
    // Kept before the director loses it, so that shot() and TearDown() can hand it back.
    renderer_ = wf::Director::getInstance()->getRenderer();
    wf::Director::getInstance()->setRenderer(nullptr);
    // createRoomScene is given only the room, so the task is set in this global first.
    Sub_Level = task;
    runScene(createRoomScene(room));
}

void Player::openTaskInWindow(int room, int task, int width, int height) {
    resetGameGlobals();
    options.windowWidth = width;
    options.windowHeight = height;
    // The game's own start-up classifies the screen and fixes the design size.
    setHostBridge(createDesktopHostBridge());
    start(&app_);
    renderer_ = wf::Director::getInstance()->getRenderer();
    wf::Director::getInstance()->setRenderer(nullptr);
    Sub_Level = task;
    runScene(createRoomScene(room));
}

void Player::TearDown() {
    // Null when a test ended before a task was opened; there is then nothing to hand back.
    if (renderer_) wf::Director::getInstance()->setRenderer(renderer_);
    renderer_ = nullptr;
    EngineFixture::TearDown();
    resetGameGlobals();
}

std::string Player::shot(const std::string& name) {
    wf::Director::getInstance()->setRenderer(renderer_);
    // The shot costs one frame of game time, and the renderer stays set until the picture is
    // taken.
    frames(1);
    const std::string path = screenshot(shotPrefix + name);
    wf::Director::getInstance()->setRenderer(nullptr);
    return path;
}

std::vector<wf::Vec2> Player::pathTo(wf::Vec2 to) const {
    const wf::Vec2 from = finger_;
    const float dx = to.x - from.x, dy = to.y - from.y;
    // From (0, 0) to (30, 40) the distance is 50, and 50 / 20 rounds up to 3 steps of about 16.7
    // units. A distance of 0 still gives one step, so a glide in place runs a frame.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / kStep)));
    std::vector<wf::Vec2> path;
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        // The last point is `to` itself, free of rounding from the interpolation.
        path.push_back(i == steps ? to : wf::Vec2(from.x + dx * f, from.y + dy * f));
    }
    return path;
}

void Player::press(wf::Vec2 p) {
    finger_ = p;
    down_ = true;
    down(p.x, p.y);
    frames(1);
}

void Player::glide(wf::Vec2 to) {
    glideWhile(to, [] { return true; });
}

void Player::release() {
    // With the finger already up, no touch is sent and no frame passes.
    if (!down_) return;
    down_ = false;
    up(finger_.x, finger_.y);
    frames(1);
}

nlohmann::ordered_json Player::state() const { return gameStateJson(); }

std::vector<nlohmann::json> Player::events(const std::string& name, double since) const {
    std::vector<nlohmann::json> found;
    // The small tolerance keeps an event at `since` itself despite rounding.
    for (auto& e : traceEvents(name))
        if (e.value("t", 0.0) >= since - 1e-9) found.push_back(e);
    return found;
}

std::vector<std::string> Player::soundsSince(double since) const {
    std::vector<std::string> files;
    for (const auto& e : events("sound", since)) files.push_back(e.value("file", ""));
    return files;
}

int Player::heard(const std::string& file, double since) const {
    const auto sounds = soundsSince(since);
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
}

// Position and opacity are not checked: a node outside the window or fully transparent still
// counts.
bool anyVisible(const View& v, const std::string& file) {
    for (const Seen& s : v.withFile(file))
        if (s.visible) return true;
    return false;
}

} // namespace player
