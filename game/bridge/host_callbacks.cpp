// The host's calls into the game. They only store values (or show a box); the
// screens pick the view squeeze up on their next frame.

#include "game/bridge/host_callbacks.h"

#include <charconv>
#include <limits>

#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/host_callbacks.h"
#include "engine/platform/settings.h"
#include "game/app/globals.h"

namespace {

// A whole number with an optional sign and nothing else but surrounding blanks.
bool parseWholeNumber(const std::string& text, int& out) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars takes a '-' but not a '+'; a '+' may not lead a second sign.
    bool plus = *first == '+';
    if (plus) ++first;
    if (first == last || (plus && *first == '-')) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

// The smallest view, in percent of the window height, that a child can still play in:
// a host strip for a banner takes a tenth or so, never half the window.
constexpr int smallestViewPercent = 50;
// The view is squeezed, never grown past the design: a larger one hides the
// panel's gear off the window and costs a frame the size of many windows.
constexpr int largestViewPercent = 100;

} // namespace

void onHostScaleMyView(const std::string& text) {
    int n = 0;
    // Anything but a whole number would squeeze the view to a sliver; keep what we have.
    if (!parseWholeNumber(text, n) || n == std::numeric_limits<int>::max()) {
        wf::log("Rejected view scale \"%s\": not a whole number", text.c_str());
        return;
    }
    // 0 or -1 would scale the view to nothing and leave every tap unanswered.
    int percent = n + 1;
    if (percent > -smallestViewPercent && percent < smallestViewPercent) {
        wf::log("Rejected view scale \"%s\": smaller than %d%% of the window", text.c_str(), smallestViewPercent);
        return;
    }
    if (percent > largestViewPercent || percent < -largestViewPercent) {
        wf::log("Rejected view scale \"%s\": larger than %d%% of the window", text.c_str(), largestViewPercent);
        return;
    }
    ScalePixels = static_cast<float>(percent);
    IsScaleWithAnimation = true;
    wf::logDebug("%d View Scale", n);
}

void onHostAdColonyAdAvailable() {
    wf::messageBox("AdColony ad Available", "AdColony ad Available");
    wf::Settings::setBool("isAdColonyAdAvailable", true);
    wf::Settings::flush();
}

void onHostAdColonyVideoShown() {
    wf::messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    wf::Settings::setBool("isAdColonyAdAvailable", false);
    wf::Settings::flush();
}

void onHostSaveShareCallback() { wf::logDebug("Sharing Done"); }

void registerHostCallbacks() {
    wf::HostCallbacks::registerCallback("ScaleMyView", onHostScaleMyView);
    wf::HostCallbacks::registerCallback("isAdColonyAdAvailable",
                                        [](const std::string&) { onHostAdColonyAdAvailable(); });
    wf::HostCallbacks::registerCallback("AdColonyVideoShown", [](const std::string&) { onHostAdColonyVideoShown(); });
    wf::HostCallbacks::registerCallback("saveShareCallback", [](const std::string&) { onHostSaveShareCallback(); });
}
