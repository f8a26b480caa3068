// Actions that change no property themselves: a delay, and a tween that
// hands its progress to a function.
#include "engine/actions/interval_actions.h"

namespace wf {

DelayTime* DelayTime::create(float d) {
    auto* action = new DelayTime();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}
void DelayTime::update(float t) { (void)t; }
DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }
DelayTime* DelayTime::reverse() const { return DelayTime::create(duration_); }

ActionTween* ActionTween::create(float d, std::function<void(float progress)> apply) {
    return createAutoreleased<ActionTween>(d, std::move(apply));
}

bool ActionTween::init(float d, std::function<void(float progress)> apply) {
    initWithDuration(d);
    apply_ = std::move(apply);
    return true;
}

void ActionTween::update(float t) {
    if (apply_) apply_(t);
}

ActionTween* ActionTween::clone() const { return ActionTween::create(duration_, apply_); }

} // namespace wf
