// Repeats: a number of rounds, or forever. Each round starts the inner action
// afresh on the target; the time the last round ran over is handed to the
// next, so a loop of 1.001 s keeps to its own clock and does not drift
// against the frames. Every round that ends gets stop(), like any action.
#include "engine/actions/composite_actions.h"

namespace wf {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    repeat->init(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    inner_->retain();
    times_ = times;
    initWithDuration(action->getDuration() * float(times));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    roundStarted_ = false;
}

void Repeat::stop() {
    if (roundStarted_) {
        roundStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::advanceTo(double time, bool final) {
    double length = double(inner_->getDuration());
    while (total_ < times_ && target_) {
        if (!roundStarted_) {
            roundStarted_ = true;
            inner_->startWithTarget(target_);
        }
        double roundStart = double(total_) * length;
        if (final || time >= roundStart + length - kEndSlack) {
            inner_->update(1.0f);
            if (!target_ || !roundStarted_) return;
            roundStarted_ = false;
            inner_->stop();
            ++total_;
            continue;
        }
        inner_->update(float((time - roundStart) / length));
        return;
    }
}

void Repeat::step(float dt) {
    firstTick_ = false;
    elapsed_ += double(dt);
    advanceTo(elapsed_, ActionInterval::isDone());
}

void Repeat::update(float t) {
    if (t >= 1.0f) advanceTo(double(duration_), true);
    else advanceTo(double(t) * double(duration_), false);
}

bool Repeat::isDone() const { return total_ >= times_; }

Repeat* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->init(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action) {
    inner_ = action;
    inner_->retain();
    initWithDuration(0.0f);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    firstTick_ = false;
    inner_->step(dt);
    // A round of zero length would loop for ever within one frame; one round a frame is enough then.
    bool empty = inner_->getDuration() <= 0.0f;
    for (int guard = 0; guard < 1000 && target_ && inner_->isDone(); ++guard) {
        // Signed: a round that ended within the end slack hands on its tiny shortfall too.
        double leftover = inner_->getOverrun();
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_);
        inner_->step(empty ? 0.0f : float(leftover));
        if (empty) break;
    }
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(inner_->clone()); }

} // namespace wf
