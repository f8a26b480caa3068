// Fades: opacity to a value, in to 255, out to 0, from wherever the node is.
#include <cmath>

#include "engine/actions/interval_actions.h"
#include "engine/scene/node.h"

namespace wf {

// Fades a node by interpolating its opacity from the value found at start to a fixed end value.
// FadeIn and FadeOut only fix that end at 255 or 0 and reuse the start and update of FadeTo.
FadeTo* FadeTo::create(float d, uint8_t opacity) { return createAutoreleased<FadeTo>(d, opacity); }

bool FadeTo::init(float d, uint8_t opacity) {
    initWithDuration(d);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so a fade that follows another picks up where that
    // one ended.
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setOpacity(to_);
        return;
    }
    float value = float(from_) + (float(to_) - float(from_)) * t;
    // Back easing can pass t = 1.088, which takes a fade from 0 to 255 up to about 277; unclamped,
    // the cast would wrap that to 21.
    target_->setOpacity(uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }

FadeIn* FadeIn::create(float d) {
    auto* action = new FadeIn();
    action->FadeTo::init(d, 255);
    action->autorelease();
    return action;
}
FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float d) {
    auto* action = new FadeOut();
    action->FadeTo::init(d, 0);
    action->autorelease();
    return action;
}
FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

} // namespace wf
