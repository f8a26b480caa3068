// Scenes: the root of one screen's tree, and the name the trace knows it by.
#include "engine/scene/scene.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace wf {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Scene::screenName() const {
    for (const Node* child : children_)
        if (dynamic_cast<const Layer*>(child)) return child->kindName();
    return "Scene";
}

} // namespace wf
