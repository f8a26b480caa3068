// The scene-graph node: position, anchor, scale, rotation, flip, opacity,
// visibility, tag, z-order and content size; children drawn in z-order; the
// node's actions and timers.
//
// Rotation is in degrees and positive angles turn clockwise on screen.
// Children draw in z-order; equal z-orders keep the order in which they were
// added (reordering keeps that rule). A hidden node hides its subtree.
// Actions and timers of a node run only while the node is in the running
// scene (between onEnter and onExit); those started earlier wait until then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <nlohmann/json_fwd.hpp>

namespace wf {

class Action;
class Renderer;

// What a node draws with: the transform to world (design) space and the
// opacity that its parents pass down (0..1).
struct DrawContext {
    DrawContext() = default;
    // Starts a drawing at the root: identity transform, full opacity.
    explicit DrawContext(Renderer* r) : renderer(r) {}
    Renderer* renderer = nullptr;
    AffineTransform toWorld;
    float parentOpacity = 1.0f;
};

class Node : public Ref {
public:
    // Never null, as every node factory of the engine unless it says otherwise.
    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- tree ---------------------------------------------------------------
    // Adds a child (retained). z-order and tag default to the child's own.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removes a child; with cleanup its actions and timers (and those of its subtree) stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Changes z-order and resorts among the siblings at once.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    // --- properties -----------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor in fractions of the content size: sprites default to (0.5, 0.5), layers and scenes (0, 0).
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // getScale() is the x scale (the uniform one when both match).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 0..255; a child's drawn opacity is its own times its parent's.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // --- geometry ---------------------------------------------------------------
    // The content rectangle in the node's own coordinates: (0, 0) and the content
    // size, or for a node that draws something else (a skeleton) the box of what it draws.
    virtual Rect getContentRect() const;
    // The axis-aligned box of the content rectangle under the node-to-parent
    // transform (a rotated node has a larger box). Visibility does not change it;
    // an empty content rectangle gives an empty box that hits nothing.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- actions ------------------------------------------------------------------
    // Runs an action on this node (retained by the action manager). Returns it.
    Action* runAction(Action* action);
    // Stops every action of this node; each action's stop() is called.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- timers ---------------------------------------------------------------------
    // Timers are keyed by (this node, key); scheduling a key again replaces it.
    using TimerCallback = std::function<void(float dt)>;
    // Every frame.
    void scheduleUpdate(const TimerCallback& callback, const std::string& key);
    // Every `interval` seconds; the first call after `firstDelay` (default: one interval).
    void schedule(const TimerCallback& callback, float interval, const std::string& key, float firstDelay = -1.0f);
    // Once after `delay` seconds; a delay of 0 fires on the next frame.
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- lifecycle --------------------------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses / resumes this node's actions and timers.
    void pause();
    void resume();

    // --- drawing ------------------------------------------------------------------------
    // Draws the subtree: children with z < 0, then this node, then the rest.
    // draw() gets the parents' opacity in the context and multiplies its own.
    virtual void visit(const DrawContext& parentContext);
    // Draws this node alone (sprites, labels, ...); the default draws nothing.
    virtual void draw(const DrawContext& context);

    // --- inspection -------------------------------------------------------------------
    // Kind name for dumps ("Node", "Sprite", "Layer", ...).
    virtual const char* kindName() const { return "Node"; }
    // Writes this node's own fields into a dump entry (sprites add their file, labels their text).
    virtual void describe(nlohmann::json& out) const;

protected:
    Node();
    // Stops actions and timers while the node is still whole (see Ref::willDestroy).
    void willDestroy() override;
    // Layers, scenes and menus: the position is the bottom-left corner and the
    // anchor only the pivot of scale and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore);
    void markTransformDirty() { transformDirty_ = true; }
    // Puts a child at its place among its siblings: by z-order, then by order of arrival.
    void insertSorted(Node* child);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool ignoreAnchorForPosition_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform toParent_;
    std::string name_;
};

} // namespace wf
