// The host bridge chosen at start-up.

#include "game/bridge/host_bridge.h"

namespace {

std::unique_ptr<HostBridge>& installedBridge() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

} // namespace

void setHostBridge(std::unique_ptr<HostBridge> bridge) { installedBridge() = std::move(bridge); }

HostBridge* hostBridge() { return installedBridge().get(); }
