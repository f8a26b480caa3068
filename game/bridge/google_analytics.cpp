// Screen views and the tracker registration, routed to the host bridge.

#include "game/bridge/google_analytics.h"

#include "game/bridge/host_bridge.h"

void GoogleAnalytics::sendScreen(const std::string& name) {
    if (HostBridge* bridge = hostBridge()) bridge->call("sendScreen", name);
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    if (HostBridge* bridge = hostBridge()) bridge->call("setTrackerWithTrackingId", id);
}
