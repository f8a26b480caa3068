// A picture swap placed in an animation. The swap runs as a separate action of
// the sprite, so that the step itself only takes its time and a stopped
// animation still ends on the new picture.

#include "game/effects/image_change.h"

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

ImageChange* ImageChange::create(const std::string& name, float d) {
    return wf::createAutoreleased<ImageChange>(name, d);
}

bool ImageChange::init(const std::string& name, float d) {
    if (!initWithDuration(d)) return false;
    fileName_ = name;
    return true;
}

bool ImageChange::init(const std::string& name) { return init(name, 0.0f); }

void ImageChange::startWithTarget(wf::Node* target) {
    wf::ActionInterval::startWithTarget(target);
    if (!target) return;
    wf::Animation* picture = wf::Animation::create({fileName_}, 0.1f, false);
    wf::Animate* show = picture ? wf::Animate::create(picture) : nullptr;
    if (!show) {
        wf::log("ImageChange: cannot make an animation of %s", fileName_.c_str());
        return;
    }
    target->runAction(wf::Sequence::create(wf::DelayTime::create(getDuration()), show));
}

void ImageChange::stop() { wf::ActionInterval::stop(); }

void ImageChange::update(float) {}

ImageChange* ImageChange::clone() const { return create(fileName_, getDuration()); }
