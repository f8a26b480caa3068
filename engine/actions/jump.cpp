// Parabolic hops: within each hop the height offset is height x 4 x f x (1 - f)
// (f the hop's own progress), on top of a straight move over the whole action.
#include <cmath>

#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"

namespace wf {

// Moves a node along a straight line while adding a parabolic lift to y for each hop. JumpBy is
// given the distance; JumpTo is given the end point and works out the distance at start, then
// relies on the same update().
JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(d, delta, height, jumps);
}

bool JumpBy::init(float d, const Vec2& delta, float height, int jumps) {
    initWithDuration(d);
    delta_ = delta;
    height_ = height;
    // With zero hops there would be no lift at all, so the count is raised to 1.
    jumps_ = jumps > 0 ? jumps : 1;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2();
}

void JumpBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    float hops = t * float(jumps_);
    // The fraction is the progress within the present hop. With 3 jumps and height 40, t = 0.25
    // gives hops 0.75, f 0.75 and a lift of 30; t = 0.5 gives f 0.5 and the peak of 40.
    float f = hops - std::floor(hops);
    float lift = height_ * 4.0f * f * (1.0f - f);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }
// Only the distance changes sign; the hops keep their height and direction.
JumpBy* JumpBy::reverse() const { return JumpBy::create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float d, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(d, position, height, jumps);
}

bool JumpTo::init(float d, const Vec2& position, float height, int jumps) {
    JumpBy::init(d, Vec2(), height, jumps);
    end_ = position;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs start_, so the base start must run first.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(duration_, end_, height_, jumps_); }

} // namespace wf
