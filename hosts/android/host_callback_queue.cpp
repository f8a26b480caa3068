// The queue between the host's UI thread and the renderer's thread.

#include "hosts/android/host_callback_queue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/host_callbacks.h"

namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> pending;
};

Queue& queue() {
    static Queue q;
    return q;
}

} // namespace

void queueHostCallback(const std::string& name, const std::string& argument) {
    std::lock_guard<std::mutex> guard(queue().lock);
    queue().pending.emplace_back(name, argument);
}

void deliverQueuedHostCallbacks() {
    std::vector<std::pair<std::string, std::string>> ready;
    {
        std::lock_guard<std::mutex> guard(queue().lock);
        ready.swap(queue().pending);
    }
    for (const auto& [name, argument] : ready) wf::HostCallbacks::deliver(name, argument);
}
