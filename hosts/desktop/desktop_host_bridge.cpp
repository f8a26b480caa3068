// The desktop's host: a children's game on a computer keeps everything on the
// machine, so every host call is only written to the trace and the log. No
// advertisement, web view or analytics leaves the process. A shared snapshot
// is kept in the pictures folder (desktop_share.h), without any dialog. The
// title's back key (the phone host's exit decision) leaves the game.

#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/runtime/engine_host.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "hosts/desktop/desktop_notification.h"
#include "hosts/desktop/desktop_share.h"

namespace {

// The parent learns where the copy went as from any desktop program; the child
// sees nothing. A headless run (tests, tools) sends no notification.
void tellWhereItWent(const std::string& path) {
    if (path.empty() || wf::EngineHost::options().headless) return;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const std::string name = std::filesystem::path(path).filename().string();
    notifyDesktop("Picture saved", name + " is in " + folder);
}

class DesktopHostBridge : public HostBridge {
public:
    void call(const std::string& operation, const std::string& argument) override {
        wf::Trace::eventOrdered("host", {{"call", operation}, {"arg", argument}});
        if (argument.empty()) {
            wf::logDebug("Host call %s", operation.c_str());
        } else {
            wf::logDebug("Host call %s %s", operation.c_str(), argument.c_str());
        }
        if (operation == "SaveImageAndroidJNI") tellWhereItWent(keepSharedPicture(argument));
        if (operation == "getInstance") wf::EngineHost::requestQuit();
    }
};

} // namespace

std::unique_ptr<HostBridge> createDesktopHostBridge() { return std::make_unique<DesktopHostBridge>(); }
