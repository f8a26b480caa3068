// The web page's host: the game compiled to WebAssembly, in a page that owns the
// canvas, the input and the sound, as the phone library's host owns them. The
// page's script (web_page.js) sizes the canvas, turns touch, mouse, keys, the
// browser's back and visibility into the calls below, plays the sound, keeps the
// data folder in IndexedDB and answers the automation interface; this file
// starts the engine in the canvas's WebGL context and runs its frames at the
// page's requestAnimationFrame clock.
//
// Where the page differs from the desktop window: the title's back key leaves
// nothing (the bridge ignores the quit), a hidden page pauses and mutes the game
// as the phone does, a page opened upright lays the game out for landscape (bars
// above and below until it is turned), and pictures are decoded on the main
// thread (no threads here).
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/settings.h"
#include "engine/render/gles/gles_renderer.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/director.h"
#include "game/app/game_app.h"
#include "hosts/web/page_commands.h"
#include "hosts/web/web_audio_backend.h"
#include "hosts/web/web_host_bridge.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataFolder = "/data";           // IndexedDB through IDBFS (web_page.js mounts it)
constexpr const char* kResourceFolder = "/resources";  // the preloaded package: the game's files
constexpr const char* kFontFolder = "/fonts";          // and the font bundle (font_bundle.txt and its fonts)
constexpr double kLongestFrame = 0.1; // seconds: a stalled tab must not fast-forward the game

struct PageHost {
    std::unique_ptr<GameApp> app;
    wf::GlesRenderer* renderer = nullptr; // owned by the engine host
    std::unique_ptr<PageCommands> commands;
    double lastFrameMs = 0;
    bool firstFrameDone = false;
    bool hidden = false; // no frames run while the page is hidden, as on a paused phone
    struct stat settingsSeen {};
};

PageHost& page() {
    static PageHost host;
    return host;
}

EM_JS(void, wf_page_trace, (const char* line), {
    if (Module.wfTrace) Module.wfTrace(UTF8ToString(line));
});
EM_JS(void, wf_page_first_frame, (), {
    if (Module.wfFirstFrame) Module.wfFirstFrame();
});
EM_JS(void, wf_page_sync_data, (), {
    if (Module.wfSyncData) Module.wfSyncData();
});

// The settings file changed since the last look (the engine writes it whole, by a
// rename): the data folder goes to IndexedDB, so a reload finds what was chosen.
void syncSettingsWhenWritten() {
    struct stat now {};
    if (stat(wf::Settings::filePath().c_str(), &now) != 0) return;
    PageHost& host = page();
    if (now.st_ino == host.settingsSeen.st_ino && now.st_size == host.settingsSeen.st_size &&
        now.st_mtime == host.settingsSeen.st_mtime)
        return;
    host.settingsSeen = now;
    wf_page_sync_data();
}

void runFrame() {
    PageHost& host = page();
    if (host.hidden) return;
    const double nowMs = emscripten_get_now();
    double dt = host.lastFrameMs > 0 ? (nowMs - host.lastFrameMs) / 1000.0 : 1.0 / 60.0;
    host.lastFrameMs = nowMs;
    if (dt > kLongestFrame) dt = kLongestFrame;
    if (dt < 0) dt = 0;
    host.commands->beforeFrame();
    wf::EngineHost::frame(float(dt));
    host.commands->afterFrame(dt);
    syncSettingsWhenWritten();
    if (!host.firstFrameDone) {
        host.firstFrameDone = true;
        wf_page_first_frame();
    }
}

bool makeWebGlContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas, drawn as the desktop draws: no depth, no multisampling, straight alpha.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        wf::log("Page: no WebGL context on the canvas");
        return false;
    }
    return true;
}

// The page passes `--lang XX` when its address asks for a language (?lang=XX),
// as the desktop's --lang does; otherwise the browser's language counts.
std::string languageOf(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--lang") return argv[i + 1];
    return "";
}

} // namespace

int main(int argc, char** argv) {
    PageHost& host = page();
    wf::Trace::addSink([](const std::string& line) { wf_page_trace(line.c_str()); });
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width <= 0 || height <= 0) width = 1024, height = 768;

    wf::EngineOptions options;
    // The game is laid out for a landscape screen. A page opened upright is laid out
    // for the same screen turned (its class too), and shows the game whole between
    // bars until it is turned; the canvas's real size follows at once.
    options.windowWidth = std::max(width, height);
    options.windowHeight = std::min(width, height);
    options.decodeWorkers = 0; // no threads on the page
    options.language = languageOf(argc, argv);
    options.dataDir = kDataFolder;
    options.resourceDirs = {kResourceFolder, kFontFolder};
    // Without WebGL the game plays on and shows nothing.
    options.headless = !makeWebGlContext();
    options.makeRenderer = [](int w, int h) -> std::unique_ptr<wf::OutputRenderer> {
        auto renderer = wf::GlesRenderer::createInCurrentContext(w, h);
        page().renderer = renderer.get();
        return renderer;
    };
    options.makeAudio = [] { return createWebAudioBackend(); };
    setHostBridge(createWebHostBridge());
    host.app = std::make_unique<GameApp>();
    host.commands = std::make_unique<PageCommands>();
    if (!wf::EngineHost::start(options, host.app.get())) {
        wf::log("The game could not start");
        return 1;
    }
    if (host.renderer && (width != options.windowWidth || height != options.windowHeight)) {
        host.renderer->setOutputSize(width, height);
        wf::EngineHost::windowResized();
    }
    // What the start wrote (if anything) is kept at the first frame.
    emscripten_set_main_loop(runFrame, 0, false);
    return 0;
}

// --- called by the page's script --------------------------------------------------

extern "C" {

// A finger (or the mouse, as one finger) at canvas pixel (x, y), origin top-left:
// phase 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void wf_web_touch(int phase, int id, float x, float y) {
    if (!wf::EngineHost::isStarted()) return;
    const wf::Vec2 point = wf::EngineHost::windowToDesign(x, y);
    if (phase == 0) wf::EngineHost::touchDown(id, point);
    else if (phase == 1) wf::EngineHost::touchMove(id, point);
    else if (phase == 2) wf::EngineHost::touchUp(id, point);
    else wf::log("Page: a touch of finger %d with unknown phase %d", id, phase);
}

// The browser took the touches (touchcancel), or a finger left the canvas.
EMSCRIPTEN_KEEPALIVE void wf_web_cancel_touches() { wf::EngineHost::cancelTouches(); }

// Escape, or the browser's back.
EMSCRIPTEN_KEEPALIVE void wf_web_back() { wf::EngineHost::backKey(); }

// The page was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void wf_web_visibility(int hidden) {
    page().hidden = hidden != 0;
    if (hidden) {
        wf::EngineHost::enterBackground();
        return;
    }
    page().lastFrameMs = 0; // the hidden time is not game time
    wf::EngineHost::enterForeground();
}

// The canvas's drawing buffer is now w x h pixels.
EMSCRIPTEN_KEEPALIVE void wf_web_resized(int width, int height) {
    PageHost& host = page();
    if (!host.renderer || width <= 0 || height <= 0) return;
    host.renderer->setOutputSize(width, height);
    wf::EngineHost::windowResized();
}

// The browser gave the canvas a new WebGL context after losing the old one (a
// tablet short of memory): the renderer's objects and the pictures' copies are
// made again in it on the next frame.
EMSCRIPTEN_KEEPALIVE void wf_web_graphics_restored() {
    if (wf::EngineHost::isStarted() && page().renderer) wf::EngineHost::resetGraphicsCaches();
}

// The canvas pixel (origin top-left) where the design point (x, y) shows: axis 0
// gives its x, axis 1 its y. Tests touch the page where the game shows a thing.
EMSCRIPTEN_KEEPALIVE float wf_web_design_to_canvas(int axis, float x, float y) {
    if (!wf::EngineHost::isStarted()) return 0;
    const wf::Director* director = wf::Director::getInstance();
    const wf::Size design = director->getWinSize();
    const wf::Rect area = director->getPictureArea();
    if (!(design.width > 0) || !(design.height > 0)) return 0;
    if (axis == 0) return area.origin.x + x * area.size.width / design.width;
    return area.origin.y + (design.height - y) * area.size.height / design.height;
}

// One line of the script language; its answer comes to Module.wfCommandDone(id, ...).
EMSCRIPTEN_KEEPALIVE void wf_web_command(int id, const char* line) {
    if (page().commands) page().commands->add(id, line ? line : "");
}

} // extern "C"
