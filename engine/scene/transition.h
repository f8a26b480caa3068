// Transition scenes: play between the outgoing and the incoming scene, then
// make the incoming scene the running one. Touches are not dispatched while a
// transition runs.
#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace wf {

class Sprite;

// The outgoing scene keeps running (its actions and timers go on) until the
// transition ends; then it is exited, cleaned up and released.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    // The director hands over the scene that ran before (retained).
    void setOutScene(Scene* scene);
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // True from the swap on (the middle of a round fade): the incoming scene is drawn.
    bool showsInScene() const { return inVisible_; }
    // Seconds of game time from now until the swap (half the duration after the start;
    // 0 once it is past), and until the end.
    float secondsToSwap() const;
    float secondsToEnd() const;
    // The screen name of the incoming scene.
    std::string screenName() const override;
    const char* kindName() const override { return "TransitionScene"; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(const DrawContext& parentContext) override;

protected:
    bool initWithDuration(float duration, Scene* inScene);
    // Makes the incoming scene the running one (ends the transition).
    void finish();
    void hideOutShowIn();
    virtual void start() = 0;
    // The part of the window (design coordinates) where the scenes can show through what
    // the transition draws over them; false when they may show anywhere.
    virtual bool areaShowingScenes(Rect& area) const {
        (void)area;
        return false;
    }
    // True when, before the middle, the part of the outgoing scene that shows only shrinks
    // (Renderer::setLeaving): what of it lies outside the window or under the cover then
    // will not show again.
    virtual bool closesOnOutScene() const { return false; }

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.0f;
    double startedAt_ = 0.0; // the director's time when the transition was entered
    bool inVisible_ = false, outVisible_ = true;
};

// Frames of 1/60 s left, this one included, before the running transition first draws
// its incoming scene, and once it does, before it ends (when the scene takes touches
// and may scroll what lay outside the window into view): the frames that can still
// make that scene's renderer copies before they are drawn. 0 when no transition runs.
int transitionFramesLeft();

// An overlay picture at the window centre, over both scenes (z-order 2), at
// scale `bigScale`: it shrinks to 1 over d/2, the scenes swap, and it grows back
// to `bigScale` over d/2; then the incoming scene runs and the overlay goes.
class TransitionOverlayZoom : public TransitionScene {
public:
    static TransitionOverlayZoom* create(float duration, Scene* inScene, const std::string& overlayFile,
                                         float bigScale = 17.0f);
    bool init(float duration, Scene* inScene, const std::string& overlayFile, float bigScale);
    const char* kindName() const override { return "TransitionOverlayZoom"; }

protected:
    void start() override;
    // Inside the overlay's hole, while the overlay covers the whole window.
    bool areaShowingScenes(Rect& area) const override;
    // The overlay shrinks to its middle: its hole only closes on the outgoing scene.
    bool closesOnOutScene() const override { return true; }
    std::string overlayFile_;
    float bigScale_ = 17.0f;
    Sprite* overlay_ = nullptr;
};

} // namespace wf
