// Spawns: actions side by side, as long as the longest. Each member reads its
// progress off the spawn's clock and ends with update(1) when its own time is
// up, even while a longer member goes on.
#include "engine/actions/composite_actions.h"

#include <algorithm>

namespace wf {

Spawn* Spawn::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->initWithActions(actions);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* a : actions_) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double time = t >= 1.0f ? double(duration_) : double(t) * double(duration_);
    for (FiniteTimeAction* a : actions_) {
        if (!target_) return; // a member stopped the spawn
        double length = double(a->getDuration());
        if (t >= 1.0f || time >= length - kEndSlack) a->update(1.0f);
        else a->update(float(time / length));
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return createWithActions(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        reversed.push_back(r ? r : a->clone());
    }
    return createWithActions(reversed);
}

} // namespace wf
