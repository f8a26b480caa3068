// Fuzz target: the headless script language, run line by line on an engine
// started once (headless, silent, an empty scene) for at most a few frames an
// input. Commands that name a file to write (shot, dump and the game's) are
// left out: arbitrary names must not write anywhere.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/runtime/engine_host.h"
#include "engine/runtime/script_runner.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

class EmptyApp : public wf::Application {
public:
    bool applicationDidFinishLaunching() override {
        wf::Director::getInstance()->runWithScene(wf::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

bool startOnce() {
    static EmptyApp app;
    static const bool started = [] {
        wf::setLogToStderr(false);
        wf::EngineOptions options;
        options.headless = true;
        options.audio = wf::AudioMode::Silent;
        // A data folder of its own, gone at the end.
        static const std::string data =
            (std::filesystem::temp_directory_path() / ("wumblefold-fuzz-" + std::to_string(::getpid()))).string();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(data, ec);
        });
        options.dataDir = data;
        options.decodeWorkers = 0;
        return wf::EngineHost::start(options, &app);
    }();
    return started;
}

// The command word as the script reads it: after a first line's byte-order mark, up to a blank.
bool writesAFile(std::string line, bool first) {
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::istringstream words(line);
    std::string command;
    words >> command;
    return command == "shot" || command == "dump" || command == "state";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!startOnce()) return 0;
    wf::ScriptRunner runner;
    runner.setFrameLimit(30);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (writesAFile(line, number == 1)) continue;
        if (!runner.runLine(line, number)) break;
    }
    wf::EngineHost::cancelTouches();
    return 0;
}
