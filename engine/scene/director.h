// The director: the design resolution (1024 x 768, exact fit), the frame
// interval, the running scene and its replacement, pause and resume, and the
// frame itself.
//
// Each frame: queued input events are dispatched, then timers and actions
// advance by the frame's delta, then the running scene is drawn. A pending
// scene replacement takes effect at the start of the next frame; the replaced
// scene is cleaned up (all actions stopped, all timers cancelled, nodes released).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/touch.h"

namespace wf {

class Scene;
class Scheduler;
class ActionManager;
class Renderer;
class Node;

class Director {
public:
    static Director* getInstance();
    // Tears the director down (running scene released, timers and actions cleared). Tests use it.
    static void destroyInstance();
    // The director if one exists, without making one (nodes dying after shutdown use it).
    static Director* instanceIfAny();

    // --- sizes --------------------------------------------------------------------
    // Exact fit: the design space is stretched over the picture area (independent x
    // and y factors), which is the whole frame unless the host set a smaller one.
    void setDesignResolutionSize(float width, float height);
    Size getWinSize() const; // the design size
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const; // window size in pixels
    // Where in the frame the design is drawn (frame pixels, origin top-left): a window
    // of another shape than the game's shows it with bars. Setting the frame size
    // makes it the whole frame again.
    void setPictureArea(const Rect& framePixels);
    Rect getPictureArea() const;
    // Window pixel (origin top-left, y down) to design point (origin bottom-left, y up),
    // through the picture area (a point on a bar lies outside the design space).
    Vec2 convertToGL(const Vec2& pixel) const;

    // --- time ---------------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    // Game time since start (seconds) and frames done.
    double getTotalTime() const;
    uint64_t getTotalFrames() const;
    void pause();
    void resume();
    bool isPaused() const;

    // --- scenes -------------------------------------------------------------------
    // The first scene; it becomes the running scene at the next frame.
    void runWithScene(Scene* scene);
    // The replacement takes effect at the start of the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;
    // Emitted as trace event `scene` with the new scene's screen name.
    void setNotificationNode(Node* node);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // --- the frame ----------------------------------------------------------------
    // One frame: pending scene, queued input, timers and actions by dt, then drawing
    // (when a renderer is set), then the autorelease pool.
    void mainLoop(float dt);
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

    // --- input (queued, dispatched at the start of the next frame) ---------------
    void queueTouchesBegan(const Touches& touches);
    void queueTouchesMoved(const Touches& touches);
    void queueTouchesEnded(const Touches& touches);
    void queueTouchesCancelled(const Touches& touches);
    void queueBackKey();

    // Dispatches immediately (tests and the queue use it): menus first, then layers.
    void dispatchTouchesBegan(const Touches& touches);
    void dispatchTouchesMoved(const Touches& touches);
    void dispatchTouchesEnded(const Touches& touches);
    void dispatchTouchesCancelled(const Touches& touches);
    void dispatchBackKey();

private:
    Director();
    ~Director();
    struct Impl;
    Impl* impl_;
};

} // namespace wf
