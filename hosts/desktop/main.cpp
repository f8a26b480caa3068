// wumblefold: the one executable. A window by default, --headless for scripts,
// tests and QA; --sample for the engine's own sample scene.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/device.h"
#include "engine/runtime/command_line.h"
#include "engine/runtime/engine_host.h"
#include "game/app/game_app.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "host_loops.h"
#include "quiet_alsa.h"
#include "sample_app.h"

namespace {

// SDL falls back to its offscreen or dummy video driver when there is no
// display; a window there would be invisible, so those count as none.
bool displayAvailable() {
    // Without a runtime folder no Wayland compositor can be reached, and the Wayland
    // client library would print its own error line before the X11 driver is tried.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((!runtime || !*runtime) && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    bool ok = SDL_GetNumVideoDisplays() > 0 && name != "offscreen" && name != "dummy" && name != "evdev";
    if (ok) return true; // kept open for the window: a second connection may not get the same display
    if (name != "") SDL_SetError("only SDL's '%s' video driver is available", name.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

// Where the game looks for its resources without --resources, each relative to
// the executable so that no build folder is baked in: an installed game
// (bin/ and share/wumblefold/ under one prefix), the build tree, and a folder
// copied beside the executable.
std::vector<std::string> defaultResourceDirs() {
    std::vector<std::string> dirs;
    char* base = SDL_GetBasePath();
    if (!base) return dirs;
    const std::filesystem::path exeDir(base);
    SDL_free(base);
    for (const char* relative : {WF_INSTALLED_RESOURCES_FROM_EXE, WF_BUILD_RESOURCES_FROM_EXE, "resources"})
        dirs.push_back((exeDir / relative).lexically_normal().string());
    return dirs;
}

} // namespace

int main(int argc, char** argv) {
    wf::CommandLine commandLine = wf::parseCommandLine(argc, argv);
    if (commandLine.help) {
        std::fputs(wf::commandLineUsage().c_str(), stdout);
        return 0;
    }
    // One line for each bad flag, naming it; --help has the rest.
    if (commandLine.errors.empty()) wf::checkCommandLinePaths(commandLine);
    if (!commandLine.errors.empty()) {
        for (const auto& error : commandLine.errors)
            std::fprintf(stderr, "wumblefold: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (commandLine.options.resourceDirs.empty()) commandLine.options.resourceDirs = defaultResourceDirs();

    if (!commandLine.options.headless && !displayAvailable()) {
        std::fprintf(stderr,
                     "wumblefold: no display to open a window on (%s).\n"
                     "Run it with --headless (and --script FILE, --trace FILE) to play without a window.\n",
                     SDL_GetError());
        return 2;
    }

    std::unique_ptr<wf::Application> app;
    if (commandLine.sample) {
        app = std::make_unique<SampleApp>();
    } else {
        setHostBridge(createDesktopHostBridge());
        app = std::make_unique<GameApp>();
    }

    if (!commandLine.options.headless) {
        wf::setMessageBoxPresenter([](const std::string& text, const std::string& title) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), SDL_GetMouseFocus());
        });
    }
    // A parent's terminal gets warnings and errors; the developers' lines stay in the
    // trace, and in headless runs, which tools read.
    wf::setDebugLinesShown(commandLine.options.headless || commandLine.verbose);
    quietAlsaErrors();
    if (!wf::EngineHost::start(commandLine.options, app.get())) {
        std::fprintf(stderr, "wumblefold: the engine did not start\n");
        return 1;
    }
    int code = commandLine.options.headless ? runHeadlessLoop(commandLine) : runWindowLoop(commandLine);
    wf::EngineHost::shutdown();
    if (code == 0 && wf::Trace::fileFailed()) code = wf::kTraceFailedExitCode;
    return code;
}
