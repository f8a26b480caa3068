// Sequences: steps one after the other. The sequence keeps its own clock (in
// double) and each step's progress is read off it, so the time a step runs
// past its end is exactly the time the next step has already had: leftover
// time is handed on without rounding. A step that ends gets update(1) and then
// stop(); stopping the sequence stops the step that is running.
#include "engine/actions/composite_actions.h"

#include <algorithm>

namespace wf {

struct Sequence::State {
    std::vector<double> starts; // start time of each step
    size_t index = 0;           // the step that runs now
    bool stepStarted = false;
};

Sequence* Sequence::createWithActions(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->initWithActions(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
    delete state_;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (!state_) state_ = new State();
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue; // a failed factory
        a->retain();
        actions_.push_back(a);
        state_->starts.push_back(total);
        total += double(a->getDuration());
    }
    initWithDuration(float(total));
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    state_->index = 0;
    state_->stepStarted = false;
}

void Sequence::stop() {
    if (state_->stepStarted && state_->index < actions_.size()) {
        state_->stepStarted = false;
        actions_[state_->index]->stop();
    }
    ActionInterval::stop();
}

void Sequence::advanceTo(double time, bool final) {
    State& s = *state_;
    while (s.index < actions_.size() && target_) {
        FiniteTimeAction* step = actions_[s.index];
        double start = s.starts[s.index];
        double length = double(step->getDuration());
        if (!s.stepStarted) {
            if (time < start - kEndSlack && s.index > 0) return;
            s.stepStarted = true;
            step->startWithTarget(target_);
        }
        if (final || time >= start + length - kEndSlack) {
            step->update(1.0f);
            // The step may have stopped the whole sequence (a CallFunc that stops its node).
            if (!target_ || !s.stepStarted) return;
            s.stepStarted = false;
            step->stop();
            ++s.index;
            continue;
        }
        step->update(float((time - start) / length));
        return;
    }
}

void Sequence::step(float dt) {
    firstTick_ = false;
    elapsed_ += double(dt);
    advanceTo(elapsed_, isDone());
}

void Sequence::update(float t) {
    // Driven by a wrapper (an ease, a spawn): progress maps onto the sequence's clock.
    if (t >= 1.0f) advanceTo(double(duration_), true);
    else advanceTo(double(t) * double(duration_), false);
}

bool Sequence::isDone() const { return ActionInterval::isDone(); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(a->clone());
    return createWithActions(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        reversed.push_back(r ? r : (*it)->clone());
    }
    return createWithActions(reversed);
}

} // namespace wf
