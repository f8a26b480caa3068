// A z-order change placed in an animation (bring the moved item in front once it lands).

#include "game/effects/zorder_change.h"

#include "engine/scene/node.h"

ZorderChange* ZorderChange::create(const unsigned int& z) { return wf::createAutoreleased<ZorderChange>(z); }

bool ZorderChange::init(unsigned int z) {
    if (!initWithDuration(0.0f)) return false;
    zOrder_ = z;
    return true;
}

void ZorderChange::startWithTarget(wf::Node* target) {
    wf::ActionInterval::startWithTarget(target);
    if (target) target->setLocalZOrder(static_cast<int>(zOrder_));
}

void ZorderChange::update(float) {}

ZorderChange* ZorderChange::clone() const { return create(zOrder_); }
