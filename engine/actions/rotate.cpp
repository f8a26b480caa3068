// Rotations in degrees, clockwise on screen: to an angle the shortest way
// round, and by an angle.
#include <cmath>

#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"

namespace wf {

RotateTo* RotateTo::create(float d, float degrees) { return createAutoreleased<RotateTo>(d, degrees); }

bool RotateTo::init(float d, float degrees) {
    initWithDuration(d);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.0f;
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The end is the asked angle itself, not start + diff, which may be a turn away.
    if (t == 1.0f) target_->setRotation(end_);
    else target_->setRotation(start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, end_); }

RotateBy* RotateBy::create(float d, float degrees) { return createAutoreleased<RotateBy>(d, degrees); }

bool RotateBy::init(float d, float degrees) {
    initWithDuration(d);
    by_ = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.0f;
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotation(t == 1.0f ? start_ + by_ : start_ + by_ * t);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, by_); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(duration_, -by_); }

} // namespace wf
