// Back easing: the inner action overshoots its start (in), its end (out) or
// both (in-out) before settling. Progress 0 and 1 map exactly to 0 and 1, so
// the inner action still ends on its end value.
#include "engine/actions/ease_actions.h"

namespace wf {

namespace {
// Reshapes the progress given to a wrapped interval action, so that any motion or fade can
// overshoot without knowing it is eased. Each update runs t through ends() and one curve, then
// passes the result to the inner action, which may therefore see values below 0 or above 1. The
// ease holds its own reference to the inner action and starts and stops it along with itself.
constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = 1.70158f * 1.525f;

// Dips below 0 early on: t = 0.5 gives 0.25 x (1.35079 - 1.70158), about -0.088.
float backIn(float t) { return t * t * ((kOvershoot + 1.0f) * t - kOvershoot); }
float backOut(float t) {
    t -= 1.0f;
    return t * t * ((kOvershoot + 1.0f) * t + kOvershoot) + 1.0f;
}
// Two half-size curves joined at t = 0.5: t = 0.25 gives about -0.1 and t = 0.75 about 1.1.
float backInOut(float t) {
    t *= 2.0f;
    if (t < 1.0f) return (t * t * ((kInOutOvershoot + 1.0f) * t - kInOutOvershoot)) / 2.0f;
    t -= 2.0f;
    return (t * t * ((kInOutOvershoot + 1.0f) * t + kInOutOvershoot)) / 2.0f + 1.0f;
}

template <class T>
T* wrap(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* ease = new T();
    ease->initWithAction(inner);
    ease->autorelease();
    return ease;
}

// Pins the ends, since the subtraction in backIn may round to just off 1 and inner actions test
// for t == 1.0f to set their exact end value.
float ends(float t, float (*curve)(float)) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return curve(t);
}
} // namespace

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target is not running and gets no stop().
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return wrap<EaseBackIn>(action); }
void EaseBackIn::update(float t) { inner_->update(ends(t, backIn)); }
EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(inner_->clone()); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return wrap<EaseBackOut>(action); }
void EaseBackOut::update(float t) { inner_->update(ends(t, backOut)); }
EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(inner_->clone()); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return wrap<EaseBackInOut>(action); }
void EaseBackInOut::update(float t) { inner_->update(ends(t, backInOut)); }
EaseBackInOut* EaseBackInOut::clone() const { return EaseBackInOut::create(inner_->clone()); }

} // namespace wf
