// The queue between the host's UI thread and the renderer's thread. A host
// that floods it (a stuck ad library calling back thousands of times) must not
// turn one frame into seconds: the queue holds at most kMaxQueuedHostCallbacks,
// a newer view squeeze replaces any older one still waiting, a callback that
// repeats the one before it (squeezes aside) is the same news and is kept once, and the store
// is written at most once for all the callbacks of a frame.

#include "hosts/android/host_callback_queue.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/host_callbacks.h"
#include "engine/platform/settings.h"

namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> pending;
    size_t dropped = 0; // since the last delivery
};

Queue& queue() {
    static Queue q;
    return q;
}

// Only the latest squeeze matters: the screens read the value, not its history.
bool latestValueWins(const std::string& name) { return name == "ScaleMyView"; }

} // namespace

void queueHostCallback(const std::string& name, const std::string& argument) {
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.lock);
    auto& pending = q.pending;
    if (latestValueWins(name)) {
        pending.erase(std::remove_if(pending.begin(), pending.end(), [&](const auto& p) { return p.first == name; }),
                      pending.end());
    } else {
        // A repeat of the last news (squeezes aside, which only move to the end) is the same news.
        auto last =
            std::find_if(pending.rbegin(), pending.rend(), [](const auto& p) { return !latestValueWins(p.first); });
        if (last != pending.rend() && last->first == name && last->second == argument) return;
    }
    if (pending.size() >= kMaxQueuedHostCallbacks) {
        ++q.dropped;
        return;
    }
    pending.emplace_back(name, argument);
}

void deliverQueuedHostCallbacks() {
    std::vector<std::pair<std::string, std::string>> ready;
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> guard(queue().lock);
        ready.swap(queue().pending);
        std::swap(dropped, queue().dropped);
    }
    if (dropped > 0)
        wf::log("Phone: %zu host callbacks dropped: more than %zu came in one frame", dropped, kMaxQueuedHostCallbacks);
    wf::Settings::BatchedFlushes oneWrite;
    for (const auto& [name, argument] : ready) wf::HostCallbacks::deliver(name, argument);
}
