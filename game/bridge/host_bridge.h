// What the game asks of its host. The host chooses the implementation once at
// start-up: the desktop bridge (trace and log only) or the phone's JNI bridge.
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
// Writes each call to the trace (`host` event with call and arg) and the log; shows,
// opens and sends nothing. "getInstance" (the title's back key) leaves the game:
// the settings are flushed and the host's loop ends (EngineHost::requestQuit).
std::unique_ptr<HostBridge> createDesktopHostBridge();
