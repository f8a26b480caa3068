// Input dispatch. Touches go to menus first: the menus of the running scene
// are tried in reverse draw order, and the first one whose item lies under
// the finger takes the touch for its whole life. Every other touch goes, all
// of an event's touches at once, to every touch-enabled layer of the running
// scene, in reverse draw order. The back key goes to every back-key-enabled
// layer, in reverse draw order. Nothing is dispatched during a transition.
// Each receiver is checked again right before it is called, so a receiver
// that an earlier one switched off or removed simply gets nothing.
#include <algorithm>

#include "engine/scene/director_impl.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"

namespace wf {

namespace {

// Layers and menus of a tree in draw order (children with z < 0, the node, the rest).
void collectReceivers(Node* node, std::vector<RefPtr<Layer>>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectReceivers(children[i], out);
    if (auto* layer = dynamic_cast<Layer*>(node)) out.emplace_back(layer);
    for (; i < children.size(); ++i) collectReceivers(children[i], out);
}

bool shownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool menuTakesTouches(const Menu* menu) {
    return menu->isRunning() && menu->isEnabled() && menu->isTouchEnabled() && shownWithAncestors(menu);
}

bool layerTakesTouches(const Layer* layer) {
    return layer->isRunning() && layer->isTouchEnabled() && !dynamic_cast<const Menu*>(layer);
}

std::vector<RefPtr<Layer>> receiversOf(Scene* scene) {
    std::vector<RefPtr<Layer>> receivers;
    if (scene) collectReceivers(scene, receivers);
    std::reverse(receivers.begin(), receivers.end());
    return receivers;
}

} // namespace

void Director::dispatchTouchesBegan(const Touches& touches) {
    Impl& s = *impl_;
    if (!s.running || s.inTransition() || touches.empty()) return;
    std::vector<RefPtr<Layer>> receivers = receiversOf(s.running);
    Touches remaining;
    for (const Touch& touch : touches) {
        bool taken = false;
        for (auto& receiver : receivers) {
            auto* menu = dynamic_cast<Menu*>(receiver.get());
            if (!menu || !menuTakesTouches(menu)) continue;
            if (menu->touchBegan(touch)) {
                s.claimedTouches[touch.id] = RefPtr<Menu>(menu);
                taken = true;
                break;
            }
        }
        if (!taken) remaining.push_back(touch);
    }
    if (remaining.empty()) return;
    for (auto& receiver : receivers)
        if (layerTakesTouches(receiver.get())) receiver->onTouchesBegan(remaining);
}

void Director::Impl::dispatchLater(const Touches& touches, Phase phase) {
    Impl& s = *this;
    if (!s.running || s.inTransition() || touches.empty()) return;
    Touches remaining;
    for (const Touch& touch : touches) {
        auto it = s.claimedTouches.find(touch.id);
        if (it == s.claimedTouches.end()) {
            remaining.push_back(touch);
            continue;
        }
        RefPtr<Menu> menu = it->second;
        bool last = phase != Phase::Moved;
        if (last) s.claimedTouches.erase(it);
        if (!menu) continue;
        if (!menuTakesTouches(menu.get())) {
            // Switched off mid-gesture: the item lets go and nothing fires.
            menu->touchCancelled(touch);
            if (!last) s.claimedTouches[touch.id] = RefPtr<Menu>();
            continue;
        }
        if (phase == Phase::Moved) menu->touchMoved(touch);
        else if (phase == Phase::Ended) menu->touchEnded(touch);
        else menu->touchCancelled(touch);
    }
    if (remaining.empty()) return;
    for (auto& receiver : receiversOf(s.running)) {
        if (!layerTakesTouches(receiver.get())) continue;
        if (phase == Phase::Moved) receiver->onTouchesMoved(remaining);
        else if (phase == Phase::Ended) receiver->onTouchesEnded(remaining);
        else receiver->onTouchesCancelled(remaining);
    }
}

void Director::dispatchTouchesMoved(const Touches& touches) { impl_->dispatchLater(touches, Impl::Phase::Moved); }
void Director::dispatchTouchesEnded(const Touches& touches) { impl_->dispatchLater(touches, Impl::Phase::Ended); }
void Director::dispatchTouchesCancelled(const Touches& touches) {
    impl_->dispatchLater(touches, Impl::Phase::Cancelled);
}

void Director::dispatchBackKey() {
    Impl& s = *impl_;
    if (!s.running || s.inTransition()) return;
    for (auto& receiver : receiversOf(s.running))
        if (receiver->isRunning() && receiver->isBackKeyEnabled()) receiver->onBackKey();
}

// --- the queue --------------------------------------------------------------------

void Director::queueTouchesBegan(const Touches& touches) { impl_->queue.push_back({Impl::InputKind::Began, touches}); }
void Director::queueTouchesMoved(const Touches& touches) { impl_->queue.push_back({Impl::InputKind::Moved, touches}); }
void Director::queueTouchesEnded(const Touches& touches) { impl_->queue.push_back({Impl::InputKind::Ended, touches}); }
void Director::queueTouchesCancelled(const Touches& touches) {
    impl_->queue.push_back({Impl::InputKind::Cancelled, touches});
}
void Director::queueBackKey() { impl_->queue.push_back({Impl::InputKind::BackKey, {}}); }

void Director::Impl::dispatchQueuedInput(Director& director) {
    if (queue.empty()) return;
    draining.swap(queue);
    for (const QueuedInput& input : draining) {
        switch (input.kind) {
        case InputKind::Began: director.dispatchTouchesBegan(input.touches); break;
        case InputKind::Moved: director.dispatchTouchesMoved(input.touches); break;
        case InputKind::Ended: director.dispatchTouchesEnded(input.touches); break;
        case InputKind::Cancelled: director.dispatchTouchesCancelled(input.touches); break;
        case InputKind::BackKey: director.dispatchBackKey(); break;
        }
    }
    draining.clear();
}

} // namespace wf
