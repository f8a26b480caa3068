// A host bridge for tests: keeps every game-to-host call in memory, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/bridge/host_bridge.h"

namespace wftest {

class RecordingHostBridge : public HostBridge {
public:
    struct Call {
        std::string operation;
        std::string argument;
        bool operator==(const Call&) const = default;
    };
    void call(const std::string& operation, const std::string& argument) override {
        calls->push_back({operation, argument});
    }
    // Shared with the test, which keeps reading after the bridge was handed over.
    std::vector<Call>* calls;
    explicit RecordingHostBridge(std::vector<Call>* sink) : calls(sink) {}
};

} // namespace wftest
