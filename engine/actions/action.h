// Actions: timed changes of a node, run by the action manager.
//
// Every finite action ends exactly on its end value: its last update is at
// progress exactly 1, so a move to (512, 484) leaves the node at exactly 512
// and game code may compare positions with ==. Sequences hand leftover time to
// the next step; repeat-forever carries leftover time into the next round, so a
// 1.001 s loop does not drift. Stopping an action calls its stop().
#pragma once

#include "engine/base/ref.h"

namespace wf {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped early; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds (the action manager calls it every frame).
    virtual void step(float dt);
    // Applies progress t (0..1 for interval actions).
    virtual void update(float t);
    virtual Action* clone() const = 0;
    // The reverse action, or nullptr when there is none.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0.0f;
};

// An action with a duration: update(t) gets t = elapsed / duration, clamped to
// [0, 1], and the last update is exactly t = 1. Every step counts its dt.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Elapsed minus duration, signed and unrounded (repeats carry it into the next round).
    double getOverrun() const { return elapsed_ - double(duration_); }
    ActionInterval* clone() const override = 0;

    // Progress counts as complete within this much of the duration (float frame
    // times that add up to 1.4999999 s still end a 1.5 s action on time).
    static constexpr double kEndSlack = 1e-6;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// An action that does its work at once (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool done_ = false;
};

// Runs the actions of all nodes. One per director.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();
    // Steps every action of every unpaused target; finished actions are stopped and removed.
    // An action's time counts from the first update after the frame it was run in,
    // as a timer's does: a 1.5 s action run before frame 1 ends in frame 90.
    void update(float dt);
    // Opens a frame (the director calls it first thing): actions run from now on,
    // by input handlers and timers too, first step in the next frame.
    void beginFrame();

private:
    struct Impl;
    Impl* impl_;
};

} // namespace wf
