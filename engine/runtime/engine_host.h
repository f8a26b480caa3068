// What a host drives: start the engine with its options and the application,
// feed it frames, touches, the back key and lifecycle events, take screenshots.
// The desktop window, the headless runner, the phone library and the test
// fixture all go through this one interface, so they behave the same.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/window_renderer.h"
#include "engine/scene/touch.h"

namespace wf {

class Application;
class AudioBackend;
class OutputRenderer;
class SdlRenderer;

enum class AudioMode { Real, Silent, Recording };

struct EngineOptions {
    int windowWidth = 1024; // pixels
    int windowHeight = 768;
    bool headless = false; // offscreen software rendering, fixed 1/60 s clock
    bool fullscreen = false;
    WindowRenderer windowRenderer = WindowRenderer::Auto; // what a window draws with
    AudioMode audio = AudioMode::Real;
    std::string language; // "" = from the environment's locale
    uint32_t seed = 1;
    std::string dataDir; // "" = a per-user folder
    std::vector<std::string> resourceDirs;
    std::string tracePath;  // "" = no trace file ("-" = standard output)
    int decodeWorkers = -1; // picture decoding threads (0: on the main thread when needed; -1: a few)
    // A host that brings its own output (the phone's graphics context) or its own
    // sound (the phone's media player) makes them here; unset: SDL's.
    std::function<std::unique_ptr<OutputRenderer>(int width, int height)> makeRenderer;
    std::function<std::unique_ptr<AudioBackend>()> makeAudio;
};

class EngineHost {
public:
    // Sets up files, settings, random, trace, audio and rendering (window or
    // offscreen), then starts the application (applicationDidFinishLaunching).
    // The application must outlive the engine. Returns false when set-up fails.
    static bool start(const EngineOptions& options, Application* app);
    static bool isStarted();
    // One frame of dt seconds (headless: always 1/60).
    static void frame(float dt);
    // Touches in design coordinates (queued for the next frame). A point that is
    // NaN or infinite is logged and ignored (an up still lifts the finger); a
    // finite one beyond a million units is held at a million (still off screen).
    static void touchDown(int id, const Vec2& designPoint);
    static void touchMove(int id, const Vec2& designPoint);
    static void touchUp(int id, const Vec2& designPoint);
    // Every finger down is cancelled where it is, as the system does (a call
    // comes in, a system gesture takes over); receivers get touches-cancelled.
    // With `finger` (0 or more), only that finger, if it is down.
    static void cancelTouches(int finger = -1);
    static void backKey();
    static void enterBackground();
    static void enterForeground();
    // Writes what the window shows to a PNG (window size). Returns false on failure.
    // Headless frames draw nothing (drawing has no effect on play, and it is
    // most of a frame's cost): the screenshot draws the running scene itself.
    static bool screenshot(const std::string& path);
    // The running scene's node tree as one JSON line (the `dump` format).
    static std::string dumpScene();
    // The graphics context was recreated: the renderer remakes its own objects and
    // every texture its renderer copy, on the next draw.
    static void resetGraphicsCaches();
    // Stops everything (scene, timers, audio, renderer). Safe to call twice.
    static void shutdown();
    static const EngineOptions& options();
    // The game leaves (on the desktop, the title's back key): the stored settings
    // are flushed now, and the window's loop ends after the current frame. A
    // headless run goes on: its script, not the game, says when it ends.
    static void requestQuit();
    static bool quitRequested();

    // --- for the desktop host ---------------------------------------------------
    // The window was resized: the renderer and the director take the new pixel size.
    // The game keeps the shape it started in: on an output of another shape it is
    // drawn whole in the largest centred rectangle of that shape, with black bars.
    static void windowResized();
    // Window point (window units, origin top-left, y down) to design point, through the
    // picture area (a point on a bar lies outside the design space).
    static Vec2 windowToDesign(float pixelX, float pixelY);
    // The window's SDL renderer (null before start, after shutdown, or when the host brought its own).
    static SdlRenderer* renderer();
};

} // namespace wf
