// The touch-only player: reading the dump, moving the finger, reading the trace.
#include "tests/player/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "engine/scene/director.h"
#include "game/app/game_state_command.h"
#include "game/app/globals.h"
#include "game/rooms/praise_voices.h"
#include "game/screens/scene_changes.h"
#include "hosts/desktop/desktop_host_bridge.h"

namespace player {

bool Seen::onScreen() const {
    const wf::Vec2 c = centre();
    return c.x >= 0 && c.x <= 1024 && c.y >= 0 && c.y <= 768;
}

View::View(const nlohmann::json& dump) {
    screen = dump.value("scene", "");
    if (dump.contains("tree")) collect(dump["tree"], true);
}

void View::collect(const nlohmann::json& node, bool parentVisible) {
    Seen seen;
    seen.kind = node.value("kind", "");
    seen.file = node.value("file", "");
    seen.tag = node.value("tag", -1);
    seen.visible = parentVisible && node.value("visible", true);
    if (node.contains("box") && node["box"].size() == 4) {
        const auto& b = node["box"];
        seen.box = wf::Rect(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
    }
    if (node.contains("scale") && node["scale"].size() == 2)
        seen.scale = wf::Vec2(node["scale"][0].get<float>(), node["scale"][1].get<float>());
    seen.actions = node.value("actions", 0);
    seen.opacity = node.value("opacity", 255);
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

std::vector<Seen> View::withKind(const std::string& kind) const {
    std::vector<Seen> found;
    for (const Seen& s : nodes)
        if (s.kind == kind) found.push_back(s);
    return found;
}

const View& Player::look() const {
    const uint64_t frame = wf::Director::getInstance()->getTotalFrames();
    if (frame != seenFrame_) {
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
    renderer_ = wf::Director::getInstance()->getRenderer();
    wf::Director::getInstance()->setRenderer(nullptr);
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
    if (renderer_) wf::Director::getInstance()->setRenderer(renderer_);
    renderer_ = nullptr;
    EngineFixture::TearDown();
    resetGameGlobals();
}

std::string Player::shot(const std::string& name) {
    wf::Director::getInstance()->setRenderer(renderer_);
    frames(1);
    const std::string path = screenshot(shotPrefix + name);
    wf::Director::getInstance()->setRenderer(nullptr);
    return path;
}

std::vector<wf::Vec2> Player::pathTo(wf::Vec2 to) const {
    const wf::Vec2 from = finger_;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / kStep)));
    std::vector<wf::Vec2> path;
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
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
    if (!down_) return;
    down_ = false;
    up(finger_.x, finger_.y);
    frames(1);
}

nlohmann::ordered_json Player::state() const { return gameStateJson(); }

std::vector<nlohmann::json> Player::events(const std::string& name, double since) const {
    std::vector<nlohmann::json> found;
    for (auto& e : traceEvents(name))
        if (e.value("t", 0.0) >= since - 1e-9) found.push_back(e);
    return found;
}

std::vector<std::string> Player::soundsSince(double since) const {
    std::vector<std::string> files;
    for (const auto& e : events("sound", since)) files.push_back(e.value("file", ""));
    return files;
}

Player::CopiedMove Player::copyHand(const std::string& successSound) {
    CopiedMove move;
    std::tie(move.from, move.to) = watchDemonstration();
    move.seen = move.from != wf::Vec2();
    if (!move.seen) return move;
    const double t = time();
    press(move.from);
    move.picked = heard("Tap Button.mp3", t) == 1;
    move.succeeded = glideWhile(move.to, [&] { return heard(successSound, t) == 0; });
    release();
    return move;
}

std::vector<std::string> Player::letGoWrongly(int hints, wf::Vec2 retry) {
    const double released = time();
    release();
    waitFrames(6);
    press(retry);
    release();
    wait(0.45);
    const auto sounds = soundsSince(released);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), isHintVoice), hints);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Tap Button.mp3"), 0) << "the input pause let a touch in";
    return sounds;
}

int Player::heard(const std::string& file, double since) const {
    const auto sounds = soundsSince(since);
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
}

bool anyVisible(const View& v, const std::string& file) {
    for (const Seen& s : v.withFile(file))
        if (s.visible) return true;
    return false;
}

bool pathEnters(wf::Vec2 a, wf::Vec2 b, const wf::Rect& box) {
    // Sampled every 2 units: finer than any box a finger aims at.
    const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 2.0f));
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        if (box.containsPoint({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f})) return true;
    }
    return false;
}

std::pair<wf::Vec2, wf::Vec2> Player::watchDemonstration() {
    wait(1.5);
    return watchHand(2.2);
}

std::string handsMove(wf::Vec2 from, wf::Vec2 to) {
    std::ostringstream text;
    text << "the hand's move from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    return text.str();
}

std::pair<wf::Vec2, wf::Vec2> Player::watchHand(double seconds) {
    std::vector<wf::Vec2> seen;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        frames(1);
        for (const Seen& hand : look().withFile("Common_Hand_Indication.png"))
            if (hand.visible && hand.onScreen()) seen.push_back(hand.centre());
    }
    // The hand glides from start to end, then jumps back: a jump is a step far
    // longer than any glide step.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        const float jx = seen[i].x - seen[i - 1].x, jy = seen[i].y - seen[i - 1].y;
        if (std::sqrt(jx * jx + jy * jy) < 100.0f) continue;
        const wf::Vec2 start = seen[i];
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const float kx = seen[j].x - seen[j - 1].x, ky = seen[j].y - seen[j - 1].y;
            if (std::sqrt(kx * kx + ky * ky) >= 100.0f) return {start, seen[j - 1]};
        }
    }
    return {};
}

} // namespace player
