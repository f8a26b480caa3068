// Timers keyed by (target node, name): per-frame, repeating with an interval,
// and one-shot. Scheduling a key that is already scheduled replaces it. A delay
// of 0 fires on the next frame. Pausing the director freezes all timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace wf {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // interval 0 = every frame. repeat = extra calls after the first
    // (0 = once, kRepeatForever = forever). delay = time before the first call.
    void schedule(Node* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(const Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Advances every unpaused timer by dt; timers added during this call first run next frame.
    // Interval timers accumulate in double and fire once elapsed >= interval - 1e-6, so
    // a 1.5 s timer at 1/60 s frames fires in the 90th frame, with no drift.
    void update(float dt);
    // Opens a frame (the director calls it first thing): timers scheduled from now on,
    // by input handlers too, first count in the next frame, so a delay of 0 fires then.
    void beginFrame();

    Scheduler();
    ~Scheduler();

private:
    struct Impl;
    Impl* impl_;
};

} // namespace wf
