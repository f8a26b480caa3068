// The `dump` view of a node tree: one JSON object per node with its kind,
// fields (see Node::describe), world box and children, for the headless
// host's `dump` command and for tests.
#pragma once

#include <nlohmann/json.hpp>

namespace wf {

class Node;

// The node and its subtree as {"kind", "tag", "name", "pos", "anchor", "scale",
// "rotation", "opacity", "visible", "z", "size", "box" (world), "parentBox",
// "actions", "children", plus "file"/"text"/... from the node's describe()}.
// A null node gives null.
nlohmann::json dumpNode(const Node* node);

} // namespace wf
