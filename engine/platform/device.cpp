// The device's language and message box. On the desktop the language comes
// from --lang or the POSIX locale variables, in the order the C library
// itself consults them.
#include "engine/platform/device.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/trace.h"

namespace wf {

namespace {

struct DeviceState {
    std::string language;
    std::function<void(const std::string&, const std::string&)> presenter;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

// "fr_CA.UTF-8" -> "fr"; "C", "POSIX" and garbage -> "".
std::string codeFromLocale(const std::string& locale) {
    if (locale.size() < 2 || !std::isalpha((unsigned char)locale[0]) || !std::isalpha((unsigned char)locale[1]))
        return "";
    if (locale.size() > 2 && std::isalpha((unsigned char)locale[2])) return ""; // "POSIX", three-letter codes
    std::string code = locale.substr(0, 2);
    for (char& c : code) c = char(std::tolower((unsigned char)c));
    return code;
}

std::string languageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string code = codeFromLocale(value);
            if (!code.empty()) return code;
        }
    }
    return "en";
}

} // namespace

std::string deviceLanguageCode() {
    if (state().language.empty()) state().language = languageFromEnvironment();
    return state().language;
}

void setDeviceLanguageCode(const std::string& code) {
    std::string lower;
    for (char c : code) lower += char(std::tolower((unsigned char)c));
    state().language = lower; // "" means: ask the environment again
}

void messageBox(const std::string& text, const std::string& title) {
    Trace::eventOrdered("message_box", {{"title", title}, {"text", text}});
    if (state().presenter) state().presenter(text, title);
}

void setMessageBoxPresenter(std::function<void(const std::string& text, const std::string& title)> presenter) {
    state().presenter = std::move(presenter);
}

} // namespace wf
