// The desktop's host: a children's game on a computer keeps everything on the
// machine, so every host call is only written to the trace and the log. No
// advertisement, web view or analytics leaves the process.

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "game/bridge/host_bridge.h"

namespace {

class DesktopHostBridge : public HostBridge {
public:
    void call(const std::string& operation, const std::string& argument) override
    {
        nlohmann::json fields = nlohmann::json::object();
        fields["call"] = operation;
        fields["arg"] = argument;
        wf::Trace::event("host", fields);
        if (argument.empty()) {
            wf::log("Host call %s", operation.c_str());
        } else {
            wf::log("Host call %s %s", operation.c_str(), argument.c_str());
        }
    }
};

} // namespace

std::unique_ptr<HostBridge> createDesktopHostBridge()
{
    return std::make_unique<DesktopHostBridge>();
}
