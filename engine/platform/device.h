// What the device tells the game: its two-letter language code, and a message
// box (the desktop shows SDL's; headless runs only trace it).
#pragma once

#include <functional>
#include <string>

namespace wf {

// The device's two-letter language code, lower case ("en", "fr"). Hosts set it
// from --lang, else from the environment's locale (LC_ALL, LC_MESSAGES, LANG).
std::string deviceLanguageCode();
void setDeviceLanguageCode(const std::string& code);

// Shows a message box (trace event "message_box" with title and text).
void messageBox(const std::string& text, const std::string& title);
// Installed by the desktop host to show a real box; headless leaves it empty.
void setMessageBoxPresenter(std::function<void(const std::string& text, const std::string& title)> presenter);

} // namespace wf
