// The engine host: the one place where a run is set up (files, settings,
// random, trace, audio, renderer, director) and torn down, whether the caller
// is the desktop window, the headless runner, the phone library or a test.
#include "engine/runtime/engine_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/host_callbacks.h"
#include "engine/platform/settings.h"
#include "engine/render/drawn_scales.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/node_dump.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/skeleton/skeleton.h"

namespace wf {

namespace {

struct HostState {
    bool started = false;
    EngineOptions options;
    Application* app = nullptr;
    std::unique_ptr<OutputRenderer> renderer;
    std::map<int, Touch> touches; // fingers down now, by id
    bool inBackground = false;
    const Scene* settledScene = nullptr; // the last scene seen running outside a transition (never dereferenced)
    bool quitRequested = false;
    // The shape (width / height) the game was laid out for: the output's at start.
    // An output of another shape later shows the game in it with bars.
    float layoutAspect = 0.0f;
};

HostState& state() {
    static HostState s;
    return s;
}

std::string executableFolderResources() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = std::string(base) + "resources";
    SDL_free(base);
    return folder;
}

std::unique_ptr<AudioBackend> makeAudioBackend(AudioMode mode) {
    switch (mode) {
    case AudioMode::Recording: return std::make_unique<RecordingAudioBackend>();
    case AudioMode::Silent: return createSilentAudioBackend();
    case AudioMode::Real:
        // A failed device has said so in its one log line.
        if (auto mixer = createMixerAudioBackend()) return mixer;
        return createSilentAudioBackend();
    }
    return createSilentAudioBackend();
}

Touches one(const Touch& touch) { return Touches{touch}; }

// Once a new scene has settled (its fade is over and the old scene is gone), what
// only the caches still hold belongs to no scene: it goes.
void forgetWhatTheSceneDoesNotUse() {
    HostState& s = state();
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<TransitionScene*>(running) || running == s.settledScene) return;
    s.settledScene = running;
    PicturePrefetch::screenSettled();
    SkeletonAnimation::removeUnusedSkeletons(); // first: they hold their page pictures
    TextureCache::removeUnusedTextures();
#ifdef __GLIBC__
    // What the old scene freed in the middle of the heap (the renderer's copies of its
    // pictures, SDL's and the graphics driver's buffers) goes back to the system too.
    malloc_trim(0);
#endif
}

// A point that is not a number (or infinite) would carry NaN into every
// position the game derives from it; whatever host sent it, it stops here.
bool usable(const char* what, int id, const Vec2& point) {
    if (std::isfinite(point.x) && std::isfinite(point.y)) return true;
    log("Engine: ignored a touch %s of finger %d at a point that is not a number", what, id);
    return false;
}

// A finite point far off the screen is still off the screen a million units
// out; there the game's distances stay well inside an int.
constexpr float kFarOff = 1.0e6f;
Vec2 withinReach(const Vec2& point) {
    return {std::clamp(point.x, -kFarOff, kFarOff), std::clamp(point.y, -kFarOff, kFarOff)};
}

} // namespace

bool EngineHost::start(const EngineOptions& options, Application* app) {
    HostState& s = state();
    if (s.started) shutdown();
    s.options = options;
    s.quitRequested = false;
    if (s.options.windowWidth <= 0 || s.options.windowHeight <= 0) {
        log("Engine: bad window size %dx%d; using 1024x768", s.options.windowWidth, s.options.windowHeight);
        s.options.windowWidth = 1024;
        s.options.windowHeight = 768;
    }

    if (!s.options.tracePath.empty() && !Trace::openFile(s.options.tracePath))
        log("Engine: cannot write the trace to %s", s.options.tracePath.c_str());
    Trace::setClock(0.0, 0);
    seedRandom(s.options.seed);

    std::vector<std::string> resources = s.options.resourceDirs;
    if (resources.empty()) resources.push_back(executableFolderResources());
    Files::setSearchPaths(resources);
    if (!s.options.dataDir.empty()) Files::setWritablePath(s.options.dataDir);
    Settings::load();
    setDeviceLanguageCode(s.options.language);
    if (s.options.decodeWorkers >= 0) PictureDecoder::setWorkers(s.options.decodeWorkers);

    // Headless needs no subsystem at all: the software renderer draws into a plain surface.
    if (SDL_Init(0) != 0) {
        log("Engine: SDL does not start: %s", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (s.options.makeRenderer && !s.options.headless)
        s.renderer = s.options.makeRenderer(s.options.windowWidth, s.options.windowHeight);
    else if (s.options.headless)
        s.renderer = SdlRenderer::createOffscreen(s.options.windowWidth, s.options.windowHeight);
    else
        s.renderer = SdlRenderer::createWindow(s.options.windowWidth, s.options.windowHeight, s.options.fullscreen,
                                               "Wumblefold", s.options.windowRenderer);
    if (!s.renderer) {
        IMG_Quit();
        SDL_Quit();
        Trace::closeFile();
        return false;
    }
    Audio::reset();
    Audio::setBackend(s.options.makeAudio ? s.options.makeAudio() : makeAudioBackend(s.options.audio));

    Director* director = Director::getInstance();
    director->setFrameSize(float(s.renderer->outputWidth()), float(s.renderer->outputHeight()));
    director->setDesignResolutionSize(1024.0f, 768.0f);
    s.layoutAspect = float(s.renderer->outputWidth()) / float(std::max(1, s.renderer->outputHeight()));
    // Headless frames draw nothing: nobody looks at them, and drawing has no
    // effect on play. screenshot() draws the running scene when asked. A run taking
    // the census of drawn sizes (drawn_scales.h) notes every frame's draws.
    director->setRenderer(s.options.headless ? DrawnScales::headlessRenderer() : s.renderer.get());

    s.started = true;
    s.inBackground = false;
    s.settledScene = nullptr;
    s.app = app;
    Application::setInstance(app);
    if (app && !app->applicationDidFinishLaunching()) {
        log("Engine: the application did not start");
        shutdown();
        return false;
    }
    return true;
}

bool EngineHost::isStarted() { return state().started; }

void EngineHost::frame(float dt) {
    HostState& s = state();
    if (!s.started) return;
    if (s.options.headless) dt = 1.0f / 60.0f;
    if (!(dt >= 0.0f)) dt = 0.0f;
    Director* director = Director::getInstance();
    // The director stamps the frame's events itself; this only covers code that
    // runs before it does.
    Trace::setClock(director->getTotalTime() + dt, director->getTotalFrames() + 1);
    if (s.options.headless) {
        director->mainLoop(dt);
    } else {
        Size design = director->getWinSize();
        s.renderer->setDesignSize(design.width, design.height);
        const auto workStart = std::chrono::steady_clock::now();
        s.renderer->beginFrame();
        director->mainLoop(dt);
        const double workMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - workStart).count();
        s.renderer->endFrame();
        // What the frame left goes to copies the next frames will need; a fade's new
        // scene has its copies before the fade's middle draws it.
        s.renderer->uploadAhead(uploadAheadBudget(workMs), transitionFramesLeft());
    }
    if (auto* backend = Audio::backend()) backend->update();
    // One skeleton file of the screen a tap asked for is parsed, while the tap's second passes.
    SkeletonAnimation::parseNextAhead();
    forgetWhatTheSceneDoesNotUse();
}

void EngineHost::touchDown(int id, const Vec2& designPoint) {
    if (!state().started || !usable("down", id, designPoint)) return;
    Touch touch;
    touch.id = id;
    touch.location = touch.startLocation = touch.previousLocation = withinReach(designPoint);
    state().touches[id] = touch;
    Director::getInstance()->queueTouchesBegan(one(touch));
}

void EngineHost::touchMove(int id, const Vec2& designPoint) {
    if (!state().started) return;
    auto it = state().touches.find(id);
    if (it == state().touches.end()) return; // a move without a down: nothing to move
    if (!usable("move", id, designPoint)) return;
    Touch& touch = it->second;
    touch.previousLocation = touch.location;
    touch.location = withinReach(designPoint);
    Director::getInstance()->queueTouchesMoved(one(touch));
}

void EngineHost::touchUp(int id, const Vec2& designPoint) {
    if (!state().started) return;
    auto it = state().touches.find(id);
    if (it == state().touches.end()) return;
    Touch touch = it->second;
    state().touches.erase(it);
    touch.previousLocation = touch.location;
    // The finger still lifts, where it was last seen.
    if (std::isfinite(designPoint.x) && std::isfinite(designPoint.y)) touch.location = withinReach(designPoint);
    else log("Engine: a touch up of finger %d at a point that is not a number ends where it was last seen", id);
    Director::getInstance()->queueTouchesEnded(one(touch));
}

void EngineHost::cancelTouches(int finger) {
    HostState& s = state();
    if (!s.started || s.touches.empty()) return;
    Touches cancelled;
    for (auto it = s.touches.begin(); it != s.touches.end();) {
        if (finger >= 0 && it->first != finger) {
            ++it;
            continue;
        }
        cancelled.push_back(it->second);
        it = s.touches.erase(it);
    }
    if (!cancelled.empty()) Director::getInstance()->queueTouchesCancelled(cancelled);
}

void EngineHost::backKey() {
    if (state().started) Director::getInstance()->queueBackKey();
}

void EngineHost::enterBackground() {
    HostState& s = state();
    if (!s.started || s.inBackground) return;
    s.inBackground = true;
    // Fingers that were down when the app left are gone for good.
    cancelTouches();
    if (s.app) s.app->applicationDidEnterBackground();
}

void EngineHost::enterForeground() {
    HostState& s = state();
    if (!s.started || !s.inBackground) return;
    s.inBackground = false;
    if (s.app) s.app->applicationWillEnterForeground();
}

bool EngineHost::screenshot(const std::string& path) {
    HostState& s = state();
    if (!s.started) return false;
    // Headless frames are not drawn, and a window's back buffer is undefined
    // after present: either way the frame is drawn again here.
    Director* director = Director::getInstance();
    Size design = director->getWinSize();
    s.renderer->setDesignSize(design.width, design.height);
    s.renderer->beginFrame();
    if (Scene* scene = director->getRunningScene()) scene->visit(DrawContext{s.renderer.get()});
    Image image = s.renderer->readPixels();
    if (image.empty() || !image.savePng(path)) {
        log("Engine: cannot write the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

std::string EngineHost::dumpScene() {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    std::string line = "{\"t\":" + Trace::formatTime(director->getTotalTime()) +
        ",\"frame\":" + std::to_string(director->getTotalFrames()) +
        ",\"scene\":" + nlohmann::json(scene ? scene->screenName() : std::string()).dump() + ",\"tree\":" +
        (scene ? dumpNode(scene).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null") + "}";
    return line;
}

void EngineHost::resetGraphicsCaches() {
    HostState& s = state();
    if (s.renderer) s.renderer->graphicsContextRecreated();
    TextureCache::invalidateRendererCopies();
}

void EngineHost::shutdown() {
    HostState& s = state();
    if (!s.started) return;
    s.started = false;
    // Straight to the backend: the end of a run is not an event of the game.
    if (auto* backend = Audio::backend()) {
        backend->stopAllEffects();
        backend->stopMusic();
    }
    Director::destroyInstance();
    AutoreleasePool::drain();
    Application::setInstance(nullptr);
    s.app = nullptr;
    s.touches.clear();
    HostCallbacks::clear();
    ScriptCommands::clear();
    TextureCache::removeAllTextures();
    PicturePrefetch::forgetAll();
    SkeletonAnimation::forgetScreens();
    Audio::setBackend(nullptr);
    Audio::reset();
    s.renderer.reset();
    setMessageBoxPresenter(nullptr);
    IMG_Quit();
    SDL_Quit();
    Trace::closeFile();
}

const EngineOptions& EngineHost::options() { return state().options; }

void EngineHost::requestQuit() {
    HostState& s = state();
    if (!s.started || s.quitRequested) return;
    s.quitRequested = true;
    // What the player chose must be on disk before the process ends.
    Settings::flush();
}

bool EngineHost::quitRequested() { return state().quitRequested; }

void EngineHost::windowResized() {
    HostState& s = state();
    if (!s.started) return;
    s.renderer->refreshOutputSize();
    const int w = s.renderer->outputWidth(), h = s.renderer->outputHeight();
    // The game keeps the proportions it was laid out for: never stretched, bars instead.
    const PixelRect area = centredPictureArea(w, h, s.layoutAspect);
    s.renderer->setPictureArea(area);
    Director* director = Director::getInstance();
    director->setFrameSize(float(w), float(h));
    director->setPictureArea(Rect(float(area.x), float(area.y), float(area.width), float(area.height)));
}

Vec2 EngineHost::windowToDesign(float pixelX, float pixelY) {
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    float unitsToPixelsX = 1.0f, unitsToPixelsY = 1.0f;
    if (SdlRenderer* sdl = renderer(); sdl && sdl->window()) {
        // Mouse and finger positions come in window units, which may differ from pixels.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(sdl->window(), &ww, &wh);
        if (ww <= 0 || wh <= 0) return {};
        unitsToPixelsX = frame.width / float(ww);
        unitsToPixelsY = frame.height / float(wh);
    }
    return director->convertToGL(Vec2(pixelX * unitsToPixelsX, pixelY * unitsToPixelsY));
}

SdlRenderer* EngineHost::renderer() { return dynamic_cast<SdlRenderer*>(state().renderer.get()); }

} // namespace wf
