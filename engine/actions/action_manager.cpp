// The action manager: every running action of every node.
//
// Targets sit in a vector in the order they first ran an action, each with its
// actions in the order they were run, so that a frame steps them in a fixed
// order. A map from target to entry serves the lookups of runAction and stop;
// the frame itself walks the vectors only. Actions removed while the frame
// runs (a CallFunc that stops its own node) are only blanked and released
// after the walk, so nothing is freed under a running step. Steady frames
// allocate nothing.
#include "engine/actions/action.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"

namespace wf {

namespace {
struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;     // null = removed, compacted after the frame
    std::vector<uint64_t> runInFrame; // beside each action: the frame it was run in
    bool paused = false;
    bool dead = false; // every action gone; dropped after the frame
};
} // namespace

struct ActionManager::Impl {
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const Node*, Entry*> byTarget;
    std::vector<Action*> releaseLater;
    bool updating = false;
    bool needsCompact = false;
    uint64_t frame = 0;
    bool frameOpen = false;

    Entry* entryFor(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    // Blanks one slot; stop() runs before the release, while the action is whole.
    void removeAt(Entry* e, size_t i) {
        Action* action = e->actions[i];
        e->actions[i] = nullptr;
        needsCompact = true;
        action->stop();
        if (updating) releaseLater.push_back(action);
        else action->release();
    }

    void dropIfEmpty(Entry* e) {
        for (Action* a : e->actions)
            if (a) return;
        e->dead = true;
        needsCompact = true;
        auto it = byTarget.find(e->target);
        if (it != byTarget.end() && it->second == e) byTarget.erase(it);
    }

    void compact() {
        for (auto& e : entries) {
            if (e->dead) continue;
            size_t kept = 0;
            for (size_t i = 0; i < e->actions.size(); ++i) {
                if (!e->actions[i]) continue;
                e->actions[kept] = e->actions[i];
                e->runInFrame[kept] = e->runInFrame[i];
                ++kept;
            }
            e->actions.resize(kept);
            e->runInFrame.resize(kept);
        }
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->dead; }),
                      entries.end());
        needsCompact = false;
    }

    void afterChange() {
        if (!updating && needsCompact) compact();
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    removeAllActions();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = impl_->entryFor(target);
    if (!e) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        fresh->paused = paused;
        e = fresh.get();
        impl_->entries.push_back(std::move(fresh));
        impl_->byTarget[target] = e;
    }
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
        log("ActionManager: an action runs only once at a time");
        return;
    }
    action->retain();
    e->actions.push_back(action);
    e->runInFrame.push_back(impl_->frame);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Entry* e = impl_->entryFor(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            impl_->removeAt(e, i);
            impl_->dropIfEmpty(e);
            break;
        }
    }
    impl_->afterChange();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = impl_->entryFor(target);
    if (!e) return;
    // The map entry goes first: a stop() that runs a new action on the node gets a fresh entry.
    impl_->byTarget.erase(target);
    e->dead = true;
    impl_->needsCompact = true;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]) impl_->removeAt(e, i);
    impl_->afterChange();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = impl_->entryFor(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            impl_->removeAt(e, i);
            impl_->dropIfEmpty(e);
            break;
        }
    }
    impl_->afterChange();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = impl_->entryFor(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = impl_->entryFor(target);
    if (!e) return 0;
    int n = 0;
    for (Action* a : e->actions)
        if (a && !a->isDone()) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = impl_->entryFor(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = impl_->entryFor(target)) e->paused = false;
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : impl_->entries)
        if (!e->dead) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::beginFrame() {
    ++impl_->frame;
    impl_->frameOpen = true;
}

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    // Used without a director (tests): every update is a frame of its own.
    if (!m.frameOpen) ++m.frame;
    m.frameOpen = false;
    const uint64_t frame = m.frame;
    m.updating = true;
    // Index loops: steps may run new actions; they land at the back and wait for the next frame.
    for (size_t i = 0; i < m.entries.size(); ++i) {
        Entry* e = m.entries[i].get();
        if (e->paused || e->dead) continue;
        for (size_t j = 0; j < e->actions.size() && !e->dead; ++j) {
            Action* action = e->actions[j];
            if (!action || e->runInFrame[j] >= frame) continue;
            action->step(dt);
            // The step may have stopped this very action (or all of the node's).
            if (e->dead || e->actions[j] != action) continue;
            if (action->isDone()) {
                m.removeAt(e, j);
                m.dropIfEmpty(e);
            }
        }
    }
    m.updating = false;
    if (m.needsCompact) m.compact();
    if (!m.releaseLater.empty()) {
        // Releasing may delete nodes, whose last words may reach the manager again.
        std::vector<Action*> pending;
        pending.swap(m.releaseLater);
        for (Action* a : pending) a->release();
    }
}

} // namespace wf
