// The scene-graph node: tree, properties, transforms, lifecycle and drawing
// order. Actions and timers live in the director's action manager and
// scheduler; the node only forwards to them with itself as the target.
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace wf {

namespace {
// Shared by every node, so that equal z-orders keep the order of arrival across the whole tree.
unsigned nextOrderOfArrival = 1;
} // namespace

Node::Node() = default;

// The node comes back autoreleased, so it lasts past the frame's pool only if something retains
// it, as addChild does.
Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

// A child can outlive its parent when something else retains it, so its parent_ is cleared before
// the reference is given up; otherwise it would point at a dead node.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

// Takes this node out of the action manager and the scheduler, which know it as a target by its
// address. With no director there is nothing to clear, and asking through instanceIfAny avoids
// making a new one during shutdown.
void Node::willDestroy() {
    if (Director* director = Director::instanceIfAny()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

// --- tree -------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The shorter forms keep the z-order and tag the child already carries. The null test comes
    // first because those fields are read from the child.
    if (child) addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->tag_);
}

// The parent takes one reference and gives it back in removeChild or the destructor. A child that
// has a parent is refused, not moved: it must be removed from the old one first.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node: addChild with no child");
        return;
    }
    if (child->parent_) {
        log("Node: a %s already has a parent", child->kindName());
        return;
    }
    if (child == this) {
        log("Node: a node cannot be its own child");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    // Z-order and arrival number must both be set before insertSorted, which compares them.
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->markTransformDirty();
    insertSorted(child);
    // Comes last, so that onEnter already finds the child linked to its parent and in its sorted
    // place. Under a parent that isn't running, the child waits for the parent's own onEnter.
    if (running_) child->onEnter();
}

// Keeps children_ sorted by z-order, then by arrival, which visit relies on for the drawing order
// and Menu for its hit test. With z-orders 0, 0, 1 in the list, a newcomer at 0 goes in third,
// after its equals and before the 1.
void Node::insertSorted(Node* child) {
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    children_.insert(pos, child);
}

// Without cleanup, a child's actions and timers are kept, merely paused by onExit, and resume if
// it enters a running tree again. A node that isn't a child here is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The child may have been moved by its own onExit; find it again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // The link is cut before release, since that call may destroy the child.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    // Works on a copy because removeChild erases from children_. A child that an earlier one's
    // onExit has already taken out is no longer found and is skipped.
    std::vector<Node*> old = children_;
    for (Node* child : old) removeChild(child, true);
}

void Node::setLocalZOrder(int z) {
    // A parented node has to be re-sorted among its siblings; without a parent there is no list to
    // keep in order, so storing the value is enough.
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken out before its z-order changes, because insertSorted searches by halves and needs the
    // remaining list to be in order. The parent's reference simply carries over, so there is no
    // retain or release.
    children_.erase(it);
    // The order of arrival stays: among equal z-orders the child keeps its place by when it was added.
    child->localZOrder_ = localZOrder;
    insertSorted(child);
}

// --- properties -------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}
void Node::setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
void Node::setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

// --- geometry ---------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // The matrix is rebuilt only after a setter has marked it dirty, so code that writes these
    // fields directly must call markTransformDirty too.
    if (!transformDirty_) return toParent_;
    // y is up, so a clockwise turn on screen is a negative mathematical angle.
    float radians = rotation_ * float(M_PI) / 180.0f;
    float c = 1.0f, s = 0.0f;
    if (rotation_ != 0.0f) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    AffineTransform t;
    t.a = c * scaleX_;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the point (1, 0) goes to
    // (0, -1), a clockwise quarter turn.
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    Vec2 pivot(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // A 100 x 40 node at (200, 100) with anchor (0.5, 0.5) has its pivot at (50, 20). Unscaled,
    // its corner lands at (150, 80); with the anchor ignored, place becomes (250, 120) and the
    // corner lands at (200, 100), the position itself.
    Vec2 place = ignoreAnchorForPosition_ ? position_ + pivot : position_;
    t.tx = place.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = place.y - (t.b * pivot.x + t.d * pivot.y);
    toParent_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The node's own matrix applies first, then each ancestor's up to the root. The product is
    // made anew on every call, so a moved ancestor counts at once.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

// A scale of 0 here or in an ancestor leaves no true inverse; Menu::itemForTouch tests the
// determinant before converting a point for that reason.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getContentRect() const { return Rect(0, 0, contentSize_.width, contentSize_.height); }

// The box is in the parent's space, so points tested against it must be converted to the parent's
// space, not this node's.
Rect Node::getBoundingBox() const {
    Rect content = getContentRect();
    Rect box = getNodeToParentTransform().applyToRect(content);
    // Empty content stays an empty box however it is turned: it must hit nothing.
    if (content.size.width <= 0.0f || content.size.height <= 0.0f) box.size = Size(0, 0);
    return box;
}

// --- actions ----------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with no action");
        return nullptr;
    }
    // An action given to a node outside the running scene is added paused, and the resume in
    // onEnter starts it.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (Director* d = Director::instanceIfAny()) d->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (!action) return;
    if (Director* d = Director::instanceIfAny()) d->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* d = Director::instanceIfAny()) d->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Director* d = Director::instanceIfAny();
    return d ? d->getActionManager()->getActionByTag(tag, this) : nullptr;
}

int Node::getNumberOfRunningActions() const {
    Director* d = Director::instanceIfAny();
    return d ? d->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers -----------------------------------------------------------------------

void Node::scheduleUpdate(const TimerCallback& callback, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, callback, 0.0f, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key, float firstDelay) {
    // A negative first delay means one full interval: with interval 0.5, a firstDelay of -1 waits
    // 0.5 seconds, while 0 asks for no wait.
    float delay = firstDelay < 0.0f ? interval : firstDelay;
    Director::getInstance()->getScheduler()->schedule(this, key, callback, interval, Scheduler::kRepeatForever, delay);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    // The repeat count 0 means no further firing after the first, so the interval is irrelevant
    // and only the delay matters.
    Director::getInstance()->getScheduler()->schedule(this, key, callback, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (Director* d = Director::instanceIfAny()) d->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = Director::instanceIfAny()) d->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    Director* d = Director::instanceIfAny();
    return d && d->getScheduler()->isScheduled(this, key);
}

// --- lifecycle --------------------------------------------------------------------

void Node::onEnter() {
    if (running_) return;
    // Set before the children are entered: a child added by a sibling's onEnter is then entered by
    // addChild itself, and the running_ test in the loop keeps it from entering twice.
    running_ = true;
    resume();
    // A snapshot: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    if (!running_) return;
    // Cleared first, so a child added while this node is leaving is not entered.
    running_ = false;
    pause();
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Drops the actions and timers of the whole subtree but leaves the tree and running_ as they are;
// removeChild calls it after onExit.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = children_;
    for (Node* child : children)
        if (child->parent_ == this) child->cleanup();
}

// Names only this node as target. The subtree stops because onExit runs through the children, so
// calling pause alone leaves them going.
void Node::pause() {
    if (Director* d = Director::instanceIfAny()) {
        d->getActionManager()->pauseTarget(this);
        d->getScheduler()->pauseTarget(this);
    }
}

void Node::resume() {
    if (Director* d = Director::instanceIfAny()) {
        d->getActionManager()->resumeTarget(this);
        d->getScheduler()->resumeTarget(this);
    }
}

// --- drawing ----------------------------------------------------------------------

void Node::visit(const DrawContext& parentContext) {
    // Hiding a node hides its whole subtree, since the children are visited only from here.
    if (!visible_) return;
    // draw() gets the parents' opacity and multiplies its own; children get both.
    DrawContext own;
    own.renderer = parentContext.renderer;
    own.toWorld = getNodeToParentTransform().then(parentContext.toWorld);
    own.parentOpacity = parentContext.parentOpacity;
    DrawContext forChildren = own;
    // With a parent opacity of 1 and opacity_ at 128, children receive about 0.5, while draw still
    // receives 1 and applies the 128 itself, as LayerColor::draw does. Passing it the children's
    // value would count the node's opacity twice.
    forChildren.parentOpacity = parentContext.parentOpacity * (float(opacity_) / 255.0f);
    size_t i = 0;
    // Children with negative z-order are drawn behind the node's own content, the rest in front.
    // With z-orders -2, -1, 0, 3, the first two come before draw and the last two after; this
    // needs the list to be sorted.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(forChildren);
    draw(own);
    for (; i < children_.size(); ++i) children_[i]->visit(forChildren);
}

// A plain node shows nothing itself and only groups and transforms its children.
void Node::draw(const DrawContext& context) { (void)context; }

} // namespace wf
