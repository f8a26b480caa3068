// The headless harness behind every engine and game test: one engine per test,
// started in-process with the offscreen renderer, recording audio, a fresh
// data folder and the trace kept in memory.
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"

namespace fs = std::filesystem;

namespace wftest {

// Only fills in `options` and hooks up the trace; no engine exists until the test calls start(),
// so a test body can still change any option first.
void EngineFixture::SetUp() {
    options = wf::EngineOptions{};
    options.headless = true;
    options.audio = wf::AudioMode::Recording;
    options.language = "en";
    options.resourceDirs = {WF_TEST_RESOURCE_DIR};
    traceLines_.clear();
    // No data folder is left over from an earlier test: one that writes without
    // starting the engine shows up in the home-folder check instead.
    wf::Files::setWritablePath("");
    // Failures show the log through the trace; the console stays readable.
    wf::setLogToStderr(false);
    // The sink captures `this`, so it must not outlive the fixture; TearDown clears the sinks for
    // that reason.
    wf::Trace::addSink([this](const std::string& line) { traceLines_.push_back(line); });
}

// The engine goes down first, while the trace sink is still attached, so whatever shutdown traces
// is still collected. The data folder is deleted last, once the engine that used it has stopped.
void EngineFixture::TearDown() {
    wf::EngineHost::shutdown();
    wf::Trace::clearSinks();
    wf::Settings::reset();
    wf::Files::setWritablePath("");
    wf::setLogToStderr(true);
    // Set only when start() made the folder itself; a folder the test named in options.dataDir is
    // left on disk. The error code keeps a failed removal from throwing out of TearDown.
    if (!tempDataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDataDir_, ec);
        tempDataDir_.clear();
    }
}

// The chosen folder is stored back into `options`, so a second start() in the same test runs on
// the same data, as a relaunch would.
void EngineFixture::start(wf::Application* app) {
    if (options.dataDir.empty()) {
        if (tempDataDir_.empty()) {
            std::string pattern = (fs::temp_directory_path() / "wf-test-XXXXXX").string();
            // mkdtemp fills in the six X's inside `pattern` and returns null on failure, in which
            // case the data folder stays empty.
            if (char* made = mkdtemp(pattern.data())) tempDataDir_ = made;
        }
        options.dataDir = tempDataDir_;
    }
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(wf::EngineHost::start(options, app ? app : &emptyApp_)) << "the engine did not start headless";
}

void EngineFixture::runScene(wf::Scene* scene) {
    wf::Director* director = wf::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    frames(1);
}

void EngineFixture::frames(int count) {
    for (int i = 0; i < count; ++i) wf::EngineHost::frame(1.0f / 60.0f);
}

// Rounds to the nearest frame: 2.5 s is 150 frames, 0.01 s (0.6 of a frame) is one, and 0.008 s
// (0.48) is none.
void EngineFixture::advance(double seconds) { frames(int(std::llround(seconds * 60.0))); }

double EngineFixture::now() const { return wf::Director::getInstance()->getTotalTime(); }

void EngineFixture::down(float x, float y, int id) { wf::EngineHost::touchDown(id, wf::Vec2(x, y)); }
void EngineFixture::move(float x, float y, int id) { wf::EngineHost::touchMove(id, wf::Vec2(x, y)); }
void EngineFixture::up(float x, float y, int id) { wf::EngineHost::touchUp(id, wf::Vec2(x, y)); }

void EngineFixture::tap(float x, float y) {
    down(x, y);
    frames(1);
    up(x, y);
}

// A drag of 0.5 s makes 30 moves. One that rounds to zero steps skips the loop, so no division by
// zero occurs, and sends just the down and the up with no frame between them.
void EngineFixture::drag(float x1, float y1, float x2, float y2, double seconds) {
    int steps = int(std::llround(seconds * 60.0));
    down(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        float f = float(i) / float(steps);
        // The last move uses the end point itself, so float rounding cannot leave the finger
        // slightly off the target.
        if (i == steps) move(x2, y2);
        else move(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        frames(1);
    }
    up(x2, y2);
}

void EngineFixture::back() { wf::EngineHost::backKey(); }

std::vector<nlohmann::json> EngineFixture::traceEvents(const std::string& eventName) const {
    std::vector<nlohmann::json> events;
    for (const auto& line : traceLines_) {
        // With exceptions switched off, a line that is not JSON comes back discarded and is
        // skipped instead of ending the test.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("event", "") == eventName) events.push_back(std::move(event));
    }
    return events;
}

wf::RecordingAudioBackend& EngineFixture::audio() const {
    auto* recording = dynamic_cast<wf::RecordingAudioBackend*>(wf::Audio::backend());
    if (!recording) {
        ADD_FAILURE() << "the engine runs without the recording audio backend";
        // Static, so the returned reference stays valid; ADD_FAILURE has already failed the test
        // but lets it run on.
        static wf::RecordingAudioBackend unused;
        return unused;
    }
    return *recording;
}

std::string EngineFixture::baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> EngineFixture::effectsSince(double since) const {
    std::vector<std::string> files;
    for (const auto& e : audio().entries)
        if (e.call == "playEffect" && e.time >= since) files.push_back(baseName(e.file));
    return files;
}

int EngineFixture::effectsPlayed(const std::string& name, double since) const {
    const auto files = effectsSince(since);
    return static_cast<int>(std::count(files.begin(), files.end(), name));
}

std::vector<std::string> EngineFixture::audioCallsSince(double since) const {
    std::vector<std::string> calls;
    for (const auto& e : audio().entries) {
        if (e.time < since) continue;
        std::string call = e.call;
        // Gives "playEffect sponge.mp3", or the bare call name when the entry has no file.
        if (!e.file.empty()) call.append(1, ' ').append(baseName(e.file));
        calls.push_back(call);
    }
    return calls;
}

// Scans the whole recording and keeps overwriting, so the latest matching entry wins.
float EngineFixture::lastVolume(const std::string& call) const {
    float v = -1.0f;
    for (const auto& e : audio().entries)
        if (e.call == call) v = e.volume;
    return v;
}

std::string EngineFixture::runningScreen() const {
    wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
    // A transition is itself the running scene while it plays, so it has to be told apart by type.
    if (!scene || dynamic_cast<wf::TransitionScene*>(scene)) return "";
    return scene->screenName();
}

// The screen is checked before each frame, so none runs if it is already showing; the final check
// catches a screen that arrives on the last frame.
bool EngineFixture::waitFor(const std::string& name, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && runningScreen() != name; ++i) frames(1);
    return runningScreen() == name;
}

nlohmann::json EngineFixture::dump() const { return nlohmann::json::parse(wf::EngineHost::dumpScene()); }

namespace {
// Adds a parent before its children and searches below a match too. The pointers still belong to
// the scene tree, so look nodes up again after frames that may remove them.
void collect(wf::Node* node, const std::function<bool(wf::Node*)>& pred, std::vector<wf::Node*>& out) {
    if (!node) return;
    if (pred(node)) out.push_back(node);
    for (wf::Node* child : node->getChildren()) collect(child, pred, out);
}
} // namespace

std::vector<wf::Node*> EngineFixture::findNodes(const std::function<bool(wf::Node*)>& pred) const {
    std::vector<wf::Node*> out;
    collect(wf::Director::getInstance()->getRunningScene(), pred, out);
    return out;
}

std::vector<wf::Node*> EngineFixture::findSprites(const std::string& file) const {
    return findNodes([&](wf::Node* node) {
        auto* sprite = dynamic_cast<wf::Sprite*>(node);
        return sprite && sprite->getFileName() == file;
    });
}

std::string EngineFixture::screenshot(const std::string& name) const {
    std::string file = name;
    // The length test comes first because size() - 4 would wrap around for a shorter name and make
    // substr throw. "map" becomes "map.png"; "map.png" stays as it is.
    if (file.size() < 4 || file.substr(file.size() - 4) != ".png") file += ".png";
    std::string path = artefactDir() + file;
    EXPECT_TRUE(wf::EngineHost::screenshot(path)) << "cannot write " << path;
    return path;
}

std::string EngineFixture::artefactDir() {
    std::string dir = std::string(WF_BINARY_DIR) + "/test-artefacts/";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

std::string EngineFixture::resourceFolder(const std::string& name) {
    // An existing folder is not emptied: a second call with the same name in this process returns
    // the same path with the earlier files still in it.
    const std::string folder = artefactDir() + name + "_" + std::to_string(::getpid()) + "/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // First on the path: a file written there is found before one of the same name elsewhere.
    auto paths = wf::Files::searchPaths();
    paths.insert(paths.begin(), folder);
    wf::Files::setSearchPaths(paths);
    return folder;
}

} // namespace wftest
