// Interval actions that change one property of the target over a duration.
#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace wf {

// Declares the timed actions, which mostly follow one pattern: init() stores the duration and the
// goal, startWithTarget() reads the node's present value, and update() sets a value between the
// two. Start values are thus unknown until the action runs, and a clone takes over only the
// creation arguments. DelayTime and ActionTween keep no start value, as they touch no node
// property themselves.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    bool init(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    // delta_ is fixed at creation here, but MoveTo works it out anew at each start; start_ holds
    // the position at the last start.
    Vec2 delta_, start_;
};

// Reuses the start of MoveBy and derives the distance from it, so the same action covers a
// different distance from each starting point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, const Vec2& position);
    bool init(float d, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    // Kept apart from delta_ so that the last update can set this very point instead of a rounded
    // sum.
    Vec2 end_;
};

// Parabolic hops: the height offset is height x 4 x f x (1 - f) within each hop.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    bool init(float d, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 delta_, start_;
    float height_ = 0;
    // At least 1 after init(), which turns zero and negative counts into 1.
    int jumps_ = 1;
};

// Only the start differs from JumpBy: the distance is computed there, and the inherited update()
// does the hops.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, const Vec2& position, float height, int jumps);
    bool init(float d, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;

protected:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    bool init(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    // Start and end factor for each axis, as absolute scales and not as multiples of the start.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale found at start, turning the factors into absolute end values that the
// update() of ScaleTo can use.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    // The factors as given, kept because endX_ and endY_ are overwritten at every start.
    float byX_ = 1, byY_ = 1;
};

// Turns the shortest way round to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float degrees);
    bool init(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    // diff_ is the signed turn, within -180 to 180: from 350 to 10 the raw difference is -340,
    // which becomes +20.
    float end_ = 0, start_ = 0, diff_ = 0;
};

// Turns by the full angle without shortening it, so 720 makes two whole turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float degrees);
    bool init(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float by_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    bool init(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
    // Returns the common base, as FadeIn and FadeOut are siblings.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Calls a function with the progress 0..1 every frame (custom tweens).
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float d, std::function<void(float progress)> apply);
    bool init(float d, std::function<void(float progress)> apply);
    void update(float t) override;
    ActionTween* clone() const override;

private:
    // May be empty, in which case update() does nothing.
    std::function<void(float)> apply_;
};

} // namespace wf
