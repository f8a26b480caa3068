// The action base classes: the target hand-over, interval progress with an
// exact last update at 1, and instant actions.
//
// The action manager holds a freshly run action back until the next frame,
// so every step counts its full dt and an action ends exactly its duration
// after it was run, like a timer scheduled at the same moment.
#include "engine/actions/action.h"

#include <algorithm>

namespace wf {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = d > 0.0f ? d : 0.0f;
    elapsed_ = 0.0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += double(dt);
    float t = 1.0f;
    if (duration_ > 0.0f && elapsed_ < double(duration_) - kEndSlack)
        t = float(std::clamp(elapsed_ / double(duration_), 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ >= double(duration_) - kEndSlack; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    done_ = true;
    update(1.0f);
}

bool ActionInstant::isDone() const { return done_; }

} // namespace wf
