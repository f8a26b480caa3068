// The language index list and the choice between the player's stored language
// and the device's.

#include "game/app/language.h"

#include <array>

#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"

namespace {

constexpr std::array<const char*, kLanguageCount> kCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

} // namespace

int languageIndexForCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (code == kCodes[static_cast<size_t>(i)]) return i;
    }
    return kEnglish;
}

std::string languageCodeForIndex(int index) {
    if (index < 0 || index >= kLanguageCount) return "";
    return kCodes[static_cast<size_t>(index)];
}

int deviceLanguageIndex() { return languageIndexForCode(wf::deviceLanguageCode()); }

int currentLanguageIndex() {
    if (wf::Settings::getBool("IsLocalAppLanguage")) {
        int stored = wf::Settings::getInt("MyMultiLanguageID");
        if (stored >= 0 && stored < kLanguageCount) return stored;
        // A foreign or damaged settings file must not index outside the string table.
        wf::log("Stored language %d is not a language index; using the device language", stored);
    }
    return deviceLanguageIndex();
}
