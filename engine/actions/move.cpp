// Moves: by a distance and to a point. The last update puts the node exactly
// on its end point, so game code may compare positions with ==.
#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"

namespace wf {

MoveBy* MoveBy::create(float d, const Vec2& delta) { return createAutoreleased<MoveBy>(d, delta); }

bool MoveBy::init(float d, const Vec2& delta) {
    initWithDuration(d);
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2();
}

void MoveBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) target_->setPosition(start_ + delta_);
    else target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }

MoveTo* MoveTo::create(float d, const Vec2& position) { return createAutoreleased<MoveTo>(d, position); }

bool MoveTo::init(float d, const Vec2& position) {
    initWithDuration(d);
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) target_->setPosition(end_);
    else target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, end_); }

} // namespace wf
