// A scene: the root of one screen's tree. Content size is the design size,
// anchor (0, 0).
#pragma once

#include "engine/scene/node.h"

namespace wf {

class Scene : public Node {
public:
    // Never null.
    static Scene* create();
    // A fresh scene holding one fresh `LayerT::create()`, the usual screen; nullptr if either fails.
    template <class LayerT>
    static Scene* createWith();
    bool init() override;
    const char* kindName() const override { return "Scene"; }
    // The class name of the scene's screen for the `scene` trace event: the
    // kindName() of its first child layer, or "Scene".
    virtual std::string screenName() const;
};

template <class LayerT>
Scene* Scene::createWith() {
    Scene* scene = create();
    LayerT* layer = LayerT::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

} // namespace wf
