// What the game asks of its host. Each host sets its implementation before it
// starts the engine: the desktop's (hosts/desktop/desktop_host_bridge.h), the
// phone library's JNI bridge, the web page's. Without one, host calls go nowhere.
#pragma once

#include <memory>
#include <string>

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // One host call by its operation name ("showMore", "call_multilang", "sendScreen", ...)
    // with its text argument ("" for none).
    virtual void call(const std::string& operation, const std::string& argument) = 0;
};

void setHostBridge(std::unique_ptr<HostBridge> bridge);
HostBridge* hostBridge();
