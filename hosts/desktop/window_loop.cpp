// The window loop: SDL events become the engine's touches, back key and
// lifecycle calls; frames are paced by vsync, with a sleep as a fallback when
// the driver does not wait. The mouse is one finger (id 0); real fingers get
// ids from 1 in the order they land; the mouse events SDL makes up from
// fingers are skipped so that one finger is not seen twice.
//
// Where a desktop differs from a phone: the window's close button and the
// desktop's quit end the game from any screen, and so does the title's back
// key (the game asks for it, EngineHost::requestQuit); the settings are on
// disk before it ends. F11 switches full screen. No other key does anything.
//
// With --script, the script runs between frames at the real clock (QA and the
// window tests drive and watch the real window through it); its end, unlike a
// headless run's, leaves the window to the player. `quit` leaves as the close
// button does.
#include <algorithm>
#include <map>
#include <memory>

#include <fcntl.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/sdl_renderer.h"
#include "engine/runtime/engine_host.h"
#include "engine/runtime/script_runner.h"
#include "engine/scene/director.h"
#include "host_loops.h"
#include "script_line_reader.h"

namespace {

using wf::EngineHost;

constexpr int kMouseTouchId = 0;
constexpr const char* kWindowIcon = "Wumblefold_Icon.png";

struct FingerIds {
    std::map<SDL_FingerID, int> ids;
    int next = 1;
    int idFor(SDL_FingerID finger) {
        auto it = ids.find(finger);
        if (it != ids.end()) return it->second;
        return ids[finger] = next++;
    }
};

wf::Vec2 fingerPoint(const SDL_TouchFingerEvent& e) {
    // Fingers come normalised to 0..1 over the window.
    SDL_Window* window = EngineHost::renderer()->window();
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return EngineHost::windowToDesign(e.x * float(w), e.y * float(h));
}

// The monkey icon of the desktop entry, in the window's title bar and task switcher.
void setWindowIcon(SDL_Window* window) {
    const std::string path = wf::Files::fullPathFor(kWindowIcon);
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) {
        wf::log("Window: no icon %s", kWindowIcon);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Full screen, with or without a window manager. A window manager that frames
// the window (it reports the frame's size) is asked for full screen in the
// ordinary way. Without one (a bare X server, a kiosk) nobody would carry that
// out: SDL would draw for the screen's size into the unchanged window, zoomed and
// cropped. There the window itself loses its frame and covers the screen, and
// gets its place and size back afterwards.
class FullScreen {
public:
    // A window opened full screen (--fullscreen) was asked of the window manager.
    explicit FullScreen(SDL_Window* window)
        : managed_((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {}
    void toggle(SDL_Window* window) {
        if (managed_ || covering_) leave(window);
        else enter(window);
    }

private:
    static bool windowManagerFrames(SDL_Window* window) {
        int top = 0, left = 0, bottom = 0, right = 0;
        return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
               (top | left | bottom | right) != 0;
    }
    void enter(SDL_Window* window) {
        if (windowManagerFrames(window)) {
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                wf::log("Window: cannot switch full screen: %s", SDL_GetError());
                return;
            }
            managed_ = true;
        } else {
            SDL_Rect screen;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) {
                wf::log("Window: cannot switch full screen: %s", SDL_GetError());
                return;
            }
            SDL_GetWindowPosition(window, &before_.x, &before_.y);
            SDL_GetWindowSize(window, &before_.w, &before_.h);
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            covering_ = true;
        }
        wf::log("Window: full screen");
    }
    void leave(SDL_Window* window) {
        if (managed_ && SDL_SetWindowFullscreen(window, 0) != 0) {
            wf::log("Window: cannot leave full screen: %s", SDL_GetError());
            return;
        }
        if (covering_) {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, before_.w, before_.h);
            SDL_SetWindowPosition(window, before_.x, before_.y);
        }
        managed_ = covering_ = false;
        wf::log("Window: windowed");
    }

    bool managed_ = false;  // the window manager holds the window full screen
    bool covering_ = false; // the window covers the screen by itself
    SDL_Rect before_{};     // where it was before it covered the screen
};

// Leaving by the window or the desktop: what the player chose is stored first.
int leave() {
    wf::Settings::flush();
    return 0;
}

// The script's reader: standard input for "-", else the file (checked readable at start-up).
std::unique_ptr<ScriptLineReader> openScript(const std::string& script) {
    if (script.empty()) return nullptr;
    if (script == "-") return std::make_unique<ScriptLineReader>(STDIN_FILENO, false);
    // Not blocking at the open: a pipe's writer may come later, and the window
    // opens meanwhile; the reader waits for its lines.
    const int fd = open(script.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        wf::log("Script: cannot read %s", script.c_str());
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<ScriptLineReader>(fd, true);
}

} // namespace

int runWindowLoop(const wf::CommandLine& commandLine) {
    SDL_Window* window = EngineHost::renderer()->window();
    setWindowIcon(window);
    std::unique_ptr<ScriptLineReader> script = openScript(commandLine.script);
    wf::ScriptRunner runner;
    int lineNumber = 0;
    bool mouseDown = false;
    bool minimised = false, focused = true;
    FingerIds fingers;
    FullScreen fullScreen(window);
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();

    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: return leave();
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = true;
                EngineHost::touchDown(kMouseTouchId, EngineHost::windowToDesign(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                EngineHost::touchMove(kMouseTouchId, EngineHost::windowToDesign(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                mouseDown = false;
                EngineHost::touchUp(kMouseTouchId, EngineHost::windowToDesign(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN:
                EngineHost::touchDown(fingers.idFor(e.tfinger.fingerId), fingerPoint(e.tfinger));
                break;
            case SDL_FINGERMOTION:
                EngineHost::touchMove(fingers.idFor(e.tfinger.fingerId), fingerPoint(e.tfinger));
                break;
            case SDL_FINGERUP:
                EngineHost::touchUp(fingers.idFor(e.tfinger.fingerId), fingerPoint(e.tfinger));
                fingers.ids.erase(e.tfinger.fingerId);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) EngineHost::backKey();
                else if (e.key.keysym.sym == SDLK_F11) fullScreen.toggle(window);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: EngineHost::windowResized(); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED: minimised = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
                default: break;
                }
                // The engine ignores a repeated background or foreground call.
                if (minimised || !focused) EngineHost::enterBackground();
                else EngineHost::enterForeground();
                break;
            default: break;
            }
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / double(frequency);
        last = now;
        // A stall (a dragged window, a debugger) must not fast-forward the game.
        if (dt > 0.1) dt = 0.1;
        if (script) {
            for (const std::string& line : script->takeLines()) runner.addLine(line, ++lineNumber);
            runner.beforeFrame();
            if (runner.isOver()) return leave();
        }
        EngineHost::frame(float(dt));
        if (script) runner.afterFrame(dt);
        if (EngineHost::quitRequested()) { // the settings went to disk with the request
            wf::log("Leaving the game");
            return 0;
        }

        // A minimised window shows nothing: no need to spin at full rate.
        if (minimised) SDL_Delay(50);
        double interval = wf::Director::getInstance()->getAnimationInterval();
        if (interval <= 0) interval = 1.0 / 60.0;
        double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
        if (spent < interval * 0.9) SDL_Delay(Uint32((interval - spent) * 1000.0 * 0.9));
    }
}
