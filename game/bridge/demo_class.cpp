// Cross-promotion, advertising, sharing and language calls, routed to the host
// bridge under the host's own method names.

#include "game/bridge/demo_class.h"

#include <string>

#include "engine/platform/files.h"
#include "game/bridge/host_bridge.h"

namespace {

void callHost(const char* operation, const std::string& argument = "") {
    if (HostBridge* bridge = hostBridge()) bridge->call(operation, argument);
}

} // namespace

void demoClass::QEVPromotion_ShowMoreButton() { callHost("showMore"); }

void demoClass::QEVPromotion_HideMoreButton() { callHost("hideMore"); }

void demoClass::QEVPromotion_ShowHomeScreenPopup(bool show) { callHost(show ? "mainScreenTrue" : "mainScreenFalse"); }

void demoClass::getInstance() { callHost("getInstance"); }

void demoClass::My_LanguageCodeIs(int languageIndex) { callHost("call_multilang", std::to_string(languageIndex)); }

void demoClass::Open_Share_Sheet() {
    // The host gets the full path: it cannot guess where the game's writable folder is.
    callHost("SaveImageAndroidJNI", wf::Files::writablePath() + "Image_Save.png");
}

void demoClass::ShowFullScreenAd() { callHost("showInterstitialAd"); }
