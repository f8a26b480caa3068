// Instant actions: show, hide, place, remove from the parent, call a function.
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace wf {

namespace {
// Builds actions that do their whole work in update() and ignore the progress, so each call of
// update() applies the effect again. The factories pass new objects through one helper for
// autorelease, and clones are rebuilt from the stored position or function. Without a target the
// node actions do nothing, while CallFunc needs no target.
template <class T>
T* made(T* action) {
    action->autorelease();
    return action;
}
} // namespace

Show* Show::create() { return made(new Show()); }
void Show::update(float t) {
    (void)t;
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return Show::create(); }
// The opposite action, not a return to the earlier state: reversing Show hides the node even if it
// was visible before.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return made(new Hide()); }
void Hide::update(float t) {
    (void)t;
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    return made(action);
}
void Place::update(float t) {
    (void)t;
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return Place::create(position_); }

RemoveSelf* RemoveSelf::create() { return made(new RemoveSelf()); }
void RemoveSelf::update(float t) {
    (void)t;
    // The removal stops this action too; the manager keeps it alive until the frame is over.
    if (target_) target_->removeFromParentAndCleanup(true);
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    return made(action);
}
void CallFunc::update(float t) {
    (void)t;
    // Calling an empty std::function would throw, so an empty one is skipped.
    if (function_) function_();
}
// Copies the function object; whatever it captured by pointer or reference is shared with the
// original.
CallFunc* CallFunc::clone() const { return CallFunc::create(function_); }

} // namespace wf
