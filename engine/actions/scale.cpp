// Scaling to a size (uniform or per axis) and by a factor.
#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"

namespace wf {

// Scales a node from the factors it has at start to end factors held per axis. ScaleTo gets the
// end factors directly, while ScaleBy computes them at each start and leaves the interpolation to
// ScaleTo.
ScaleTo* ScaleTo::create(float d, float s) { return createAutoreleased<ScaleTo>(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) { return createAutoreleased<ScaleTo>(d, sx, sy); }

bool ScaleTo::init(float d, float sx, float sy) {
    initWithDuration(d);
    endX_ = sx;
    endY_ = sy;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) target_->setScale(endX_, endY_);
    else target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float d, float s) { return create(d, s, s); }

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* action = new ScaleBy();
    // The end values set here are replaced at start; byX_ and byY_ are what counts.
    action->init(d, sx, sy);
    action->byX_ = sx;
    action->byY_ = sy;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base start, which reads startX_ and startY_: a node at scale 2 with factor
    // 1.5 ends at 3.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, byX_, byY_); }

ScaleBy* ScaleBy::reverse() const {
    // The reciprocal undoes the scaling, 4 becoming 0.25. A factor of 0 has none and stays 0,
    // which avoids a division by zero.
    return ScaleBy::create(duration_, byX_ != 0 ? 1.0f / byX_ : 0.0f, byY_ != 0 ? 1.0f / byY_ : 0.0f);
}

} // namespace wf
