/*
 * Writes each host call to the trace and the log, then acts on one operation alone: the picture's
 * path goes to a function the page may define, and without that function nothing happens.
 */
#include "hosts/web/web_host_bridge.h"

#include <emscripten.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace {

EM_JS(void, wf_page_share_picture, (const char* path), {
    if (Module.wfSharePicture) Module.wfSharePicture(UTF8ToString(path));
});

class WebHostBridge : public HostBridge {
public:
    void call(const std::string& operation, const std::string& argument) override {
        wf::Trace::eventOrdered("host", {{"call", operation}, {"arg", argument}});
        if (argument.empty()) wf::log("Host call %s", operation.c_str());
        else wf::log("Host call %s %s", operation.c_str(), argument.c_str());
        // Sharing comes after the records, so the call is on record even when it names no picture.
        if (operation == "SaveImageAndroidJNI") sharePicture(argument);
    }

private:
    // The game names the file it saved (in the writable folder) by its full path.
    static void sharePicture(const std::string& path) {
        if (path.empty()) wf::log("Share: no snapshot named");
        else wf_page_share_picture(path.c_str());
    }
};

} // namespace

std::unique_ptr<HostBridge> createWebHostBridge() { return std::make_unique<WebHostBridge>(); }
