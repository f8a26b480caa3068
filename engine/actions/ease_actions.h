// Easing wrappers. Back easing overshoots by 1.70158; in-out uses 1.70158 x 1.525.
#pragma once

#include "engine/actions/action.h"

namespace wf {

// Shares the wrapped action and the start and stop overrides among the easings, leaving each
// subclass to supply its own curve in update.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    ActionInterval* inner_ = nullptr;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    void update(float t) override;
    EaseBackIn* clone() const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    // The overshoot takes progress past 1 before the end: a wrapped MoveBy travels beyond its end
    // point, while Sequence, Spawn and Repeat treat t >= 1 as finished.
    void update(float t) override;
    EaseBackOut* clone() const override;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    void update(float t) override;
    EaseBackInOut* clone() const override;
};

} // namespace wf
