// Timers keyed by (target, name). Timers sit in one vector in the order they
// were scheduled, so that they fire in a fixed order (the trace is compared
// byte for byte between runs). Removal during an update only marks a timer;
// the vector is compacted once the update is over, so that a callback may
// unschedule itself or anyone else.
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/scene/node.h"

namespace wf {

namespace {
constexpr double kDueSlack = 1e-6;

struct Timer {
    Node* target = nullptr;
    std::string key;
    Scheduler::Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned repeat = 0; // further calls after the first
    unsigned calls = 0;
    uint64_t addedInFrame = 0; // the frame during which it was scheduled
    bool removed = false;
};
} // namespace

struct Scheduler::Impl {
    std::vector<std::unique_ptr<Timer>> timers;
    std::unordered_set<const Node*> paused;
    uint64_t frame = 0;
    bool frameOpen = false;
    bool updating = false;
    bool needsCompact = false;

    Timer* find(const Node* target, const std::string& key) const {
        for (const auto& t : timers)
            if (!t->removed && t->target == target && t->key == key) return t.get();
        return nullptr;
    }
    void remove(Timer* timer) {
        mark(timer);
        if (!updating) compact();
    }
    // Marks only; the caller compacts once it is done walking the timers.
    void mark(Timer* timer) {
        timer->removed = true;
        needsCompact = true;
    }
    void compact() {
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                     timers.end());
        needsCompact = false;
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}
Scheduler::~Scheduler() { delete impl_; }

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay) {
    if (!callback) return;
    if (Timer* old = impl_->find(target, key)) impl_->remove(old);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval > 0.0f ? interval : 0.0;
    timer->delay = delay > 0.0f ? delay : 0.0;
    timer->repeat = repeat;
    timer->addedInFrame = impl_->frame;
    impl_->timers.push_back(std::move(timer));
    // A node off the stage keeps its timers waiting until it enters.
    if (target && !target->isRunning()) impl_->paused.insert(target);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = impl_->find(target, key)) impl_->remove(t);
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& t : impl_->timers)
        if (!t->removed && t->target == target) impl_->mark(t.get());
    if (!impl_->updating && impl_->needsCompact) impl_->compact();
    impl_->paused.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : impl_->timers)
        if (!t->removed) impl_->mark(t.get());
    if (!impl_->updating && impl_->needsCompact) impl_->compact();
    impl_->paused.clear();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->find(target, key) != nullptr;
}

void Scheduler::pauseTarget(Node* target) { impl_->paused.insert(target); }
void Scheduler::resumeTarget(Node* target) { impl_->paused.erase(target); }
bool Scheduler::isTargetPaused(const Node* target) const { return impl_->paused.count(target) != 0; }

void Scheduler::beginFrame() {
    ++impl_->frame;
    impl_->frameOpen = true;
}

void Scheduler::update(float dt) {
    Impl& s = *impl_;
    // Used without a director (tests): every update is a frame of its own.
    if (!s.frameOpen) ++s.frame;
    s.frameOpen = false;
    s.updating = true;
    const uint64_t frame = s.frame;
    // Timers added by callbacks land behind `count` and wait for the next frame.
    const size_t count = s.timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* t = s.timers[i].get();
        if (t->removed || t->addedInFrame >= frame) continue;
        if (t->target && s.paused.count(t->target)) continue;
        t->elapsed += double(dt);
        // Several calls can fall due in one long frame; each sees its own share.
        for (int guard = 0; guard < 1000 && !t->removed; ++guard) {
            bool perFrame = t->calls > 0 && t->interval == 0.0;
            double due = t->calls == 0 ? t->delay : t->interval;
            if (!perFrame && t->elapsed < due - kDueSlack) break;
            double passed = perFrame ? double(dt) : t->elapsed;
            t->elapsed = perFrame ? 0.0 : std::max(0.0, t->elapsed - due);
            ++t->calls;
            bool last = t->repeat != kRepeatForever && t->calls > t->repeat;
            if (last) s.remove(t);
            // Safe even if the callback re-schedules its own key: removal waits for the end of the update.
            t->callback(float(passed));
            if (last || t->interval == 0.0) break;
        }
    }
    s.updating = false;
    if (s.needsCompact) s.compact();
}

} // namespace wf
