// The director: sizes, the frame clock, the running scene and its
// replacement, pause, and the order of work in a frame:
//   frame += 1 and time += dt; pending scene; queued input; timers; actions;
//   drawing; the autorelease pool.
// Input dispatch lives in touch_dispatch.cpp.
#include "engine/scene/director.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/director_impl.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace wf {

namespace {
Director* instance = nullptr;
}

// Creates the director on first use, also after destroyInstance, when it starts again from fresh
// state. Code that must not bring one to life asks instanceIfAny and handles null.
Director* Director::getInstance() {
    if (!instance) instance = new Director();
    return instance;
}

Director* Director::instanceIfAny() { return instance; }

// The instance stays reachable while the scene exits and cleans up, since that code may still ask
// for the director. `running` is cleared first, so getRunningScene gives null meanwhile. The
// pending scene is handled second, which also catches one requested during that exit; it was not
// entered from here, so its reference is simply given back.
void Director::destroyInstance() {
    Director* d = instance;
    if (!d) return;
    Impl& s = *d->impl_;
    s.claimedTouches.clear();
    s.queue.clear();
    if (Scene* running = s.running) {
        s.running = nullptr;
        if (running->isRunning()) running->onExit();
        running->cleanup();
        running->release();
    }
    if (Scene* pending = s.pending) {
        s.pending = nullptr;
        pending->release();
    }
    s.actionManager.removeAllActions();
    s.scheduler.unscheduleAll();
    // Nodes still waiting in the pool die without a director, so they touch nothing that is gone.
    instance = nullptr;
    delete d;
}

Director::Director() : impl_(new Impl) {}
Director::~Director() { delete impl_; }

// --- sizes ------------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height) {
    // Written as "not above zero" so that NaN, which fails every comparison, is refused as well.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        log("Director: design size %gx%g ignored", double(width), double(height));
        return;
    }
    impl_->designSize = Size(width, height);
}

Size Director::getWinSize() const { return impl_->designSize; }

void Director::setFrameSize(float widthPixels, float heightPixels) {
    if (!(widthPixels > 0.0f) || !(heightPixels > 0.0f)) return;
    impl_->frameSize = Size(widthPixels, heightPixels);
    // Resets the picture to the whole frame, so a host that wants bars has to call setPictureArea
    // after this, on each resize.
    impl_->pictureArea = Rect(0.0f, 0.0f, widthPixels, heightPixels);
}

Size Director::getFrameSize() const { return impl_->frameSize; }

void Director::setPictureArea(const Rect& framePixels) {
    if (!(framePixels.size.width > 0.0f) || !(framePixels.size.height > 0.0f)) return;
    impl_->pictureArea = framePixels;
}

Rect Director::getPictureArea() const { return impl_->pictureArea; }

// Maps frame pixels (y down) to design points (y up). With a 400x300 design and a picture area of
// 800x600 at (100, 0), pixel (500, 150) gives x = 400 * 400 / 800 = 200 and y = 300 - 150 * 300 /
// 600 = 225. Pixel x = 50 lies on the left bar and gives -25.
Vec2 Director::convertToGL(const Vec2& pixel) const {
    const Size& d = impl_->designSize;
    const Rect& a = impl_->pictureArea;
    return {(pixel.x - a.origin.x) * d.width / a.size.width,
            d.height - (pixel.y - a.origin.y) * d.height / a.size.height};
}

// --- time -------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) impl_->animationInterval = seconds;
}
double Director::getAnimationInterval() const { return impl_->animationInterval; }
double Director::getTotalTime() const { return impl_->totalTime; }
uint64_t Director::getTotalFrames() const { return impl_->totalFrames; }
// Stops timers and actions only: mainLoop still counts time and frames, changes scenes, delivers
// input and draws.
void Director::pause() { impl_->paused = true; }
void Director::resume() { impl_->paused = false; }
bool Director::isPaused() const { return impl_->paused; }

// --- scenes -----------------------------------------------------------------------

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

// The change waits for the next applyPendingScene, so the caller's scene is not torn down under
// it. If called twice before that, the last scene wins.
void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: no scene to run");
        return;
    }
    // Retain before release: if the same scene is already pending and that is its last reference,
    // the other order would destroy it.
    scene->retain();
    if (impl_->pending) impl_->pending->release();
    impl_->pending = scene;
}

Scene* Director::getRunningScene() const { return impl_->running; }

void Director::setNotificationNode(Node* node) { impl_->notificationNode = node; }

Scheduler* Director::getScheduler() const { return &impl_->scheduler; }
ActionManager* Director::getActionManager() const { return &impl_->actionManager; }

bool Director::Impl::inTransition() const { return dynamic_cast<TransitionScene*>(running) != nullptr; }

void Director::Impl::applyPendingScene() {
    Scene* next = pending;
    if (!next) return;
    // Cleared before any scene code runs, so a replaceScene made from onEnter or onExit is kept
    // for the next frame.
    pending = nullptr;
    Scene* old = running;
    if (next == old) {
        // Running the current scene again does not restart it; only the extra reference from
        // replaceScene is dropped.
        next->release();
        return;
    }
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    // A transition that cuts into another carries on from the other's incoming scene.
    Scene* outgoing = oldTransition ? oldTransition->getInScene() : old;
    if (nextTransition) nextTransition->setOutScene(outgoing);
    claimedTouches.clear();
    running = next; // already retained by replaceScene

    if (!next->isRunning()) next->onEnter();
    if (old) {
        // True when a transition starts from a plain scene. That scene is still to be shown as the
        // outgoing one, so it is not exited or cleaned up here; the director just gives up its own
        // reference.
        bool handedOver = nextTransition && outgoing == old;
        if (!handedOver) {
            if (old->isRunning()) old->onExit();
            old->cleanup();
        }
        old->release();
    }

    if (nextTransition) {
        nlohmann::ordered_json fields;
        fields["name"] = nextTransition->screenName();
        fields["duration"] = nextTransition->getDuration();
        Trace::eventOrdered("transition", fields);
    } else {
        Trace::event("scene", {{"name", next->screenName()}});
    }
}

// --- the frame --------------------------------------------------------------------

void Director::mainLoop(float dt) {
    // A negative or NaN dt counts as 0, so time cannot run backwards or turn into NaN; the frame
    // is still counted.
    if (!(dt >= 0.0f)) dt = 0.0f;
    Impl& s = *impl_;
    s.totalFrames += 1;
    s.totalTime += double(dt);
    // Set before any other work, so events traced during this frame carry its own time and number,
    // starting from frame 1.
    Trace::setClock(s.totalTime, s.totalFrames);
    s.scheduler.beginFrame();
    s.actionManager.beginFrame();
    // The scene changes before input is delivered, so queued touches meet the new scene. A scene
    // requested by input, a timer or an action below starts in the next frame.
    s.applyPendingScene();
    s.dispatchQueuedInput(*this);
    if (!s.paused) {
        s.scheduler.update(dt);
        s.actionManager.update(dt);
    }
    // Without a renderer the frame does all its other work and skips drawing.
    if (s.renderer && s.running) {
        DrawContext context;
        context.renderer = s.renderer;
        s.running->visit(context);
    }
    // Drained last, so objects autoreleased during this frame stay alive through its timers,
    // actions and drawing.
    AutoreleasePool::drain();
}

void Director::setRenderer(Renderer* renderer) { impl_->renderer = renderer; }
Renderer* Director::getRenderer() const { return impl_->renderer; }

} // namespace wf
