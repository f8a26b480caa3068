// The dump of a node tree, and the fields every node writes into it.
#include "engine/scene/node_dump.h"

#include "engine/scene/node.h"

namespace wf {

namespace {
// A flat array in the order x, y, width, height; both "box" and "parentBox" use it.
nlohmann::json box(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }
} // namespace

// An override calls this first and then adds its own keys, as Sprite does with "file".
void Node::describe(nlohmann::json& out) const {
    out["kind"] = kindName();
    out["tag"] = tag_;
    out["name"] = name_;
    out["pos"] = {position_.x, position_.y};
    out["anchor"] = {anchor_.x, anchor_.y};
    out["scale"] = {scaleX_, scaleY_};
    out["rotation"] = rotation_;
    out["opacity"] = opacity_;
    out["visible"] = visible_;
    out["z"] = localZOrder_;
    out["size"] = {contentSize_.width, contentSize_.height};
    out["parentBox"] = box(getBoundingBox());
    out["actions"] = getNumberOfRunningActions();
}

nlohmann::json dumpNode(const Node* node) {
    if (!node) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    // Virtual, so the node's own kind fills the object; "box" and "children" are set afterwards
    // and would replace keys of the same name.
    node->describe(out);
    Rect content = node->getContentRect();
    Rect world = node->getNodeToWorldTransform().applyToRect(content);
    // One empty side zeroes both: content of 100 x 0 dumps as [x, y, 0, 0], keeping its world
    // origin.
    if (content.size.width <= 0.0f || content.size.height <= 0.0f) world.size = Size(0, 0);
    out["box"] = box(world);
    nlohmann::json children = nlohmann::json::array();
    // Recurses in getChildren() order; a leaf still gets an empty array.
    for (const Node* child : node->getChildren()) children.push_back(dumpNode(child));
    out["children"] = std::move(children);
    return out;
}

} // namespace wf
