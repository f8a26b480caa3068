// The `state` script command.

#include "game/app/game_state_command.h"

#include <cstdio>
#include <fstream>

#include "engine/base/log.h"
#include "engine/platform/atomic_write.h"
#include "engine/platform/host_callbacks.h"
#include "engine/platform/settings.h"
#include "game/app/globals.h"

namespace {

// Collects the game's globals and a few stored settings into one JSON object and writes it where a
// script asks. registerGameStateCommand hands writeState to the engine; each call trims its
// argument, builds a fresh snapshot through gameStateJson and sends it to the output or to a file.
// Nothing is cached, so a snapshot shows the values at the moment of the call. The ordered JSON
// type keeps keys in the order they are assigned, so moving a line in gameStateJson changes the
// output.
nlohmann::ordered_json flags(const bool (&finished)[10]) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (bool f : finished) list.push_back(f);
    return list;
}

// Strips blanks at both ends and keeps those inside, so a file name may contain spaces. For " a
// b\n" begin is 1 and end is 3, giving the three characters "a b".
std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    // Without this return, a text of blanks alone would reach substr with npos as its start, which
    // throws.
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

void writeState(const std::string& arguments) {
    const std::string named = trimmed(arguments);
    // A bare `state` with no argument behaves like `state -`.
    const std::string target = named.empty() ? std::string(1, '-') : named;
    // dump() without an indent puts the whole object on one line; the file branch adds the line
    // break itself.
    std::string line = gameStateJson().dump();
    if (target == "-") {
        wf::ScriptCommands::writeOutput(line);
        return;
    }
    // Whole under its name or not at all, as every file a script asks for.
    line += '\n';
    // A failed write is only logged; nothing is returned to the caller.
    if (!wf::writeAtomically(target, line.data(), line.size())) wf::log("state: cannot write %s", target.c_str());
}

} // namespace

nlohmann::ordered_json gameStateJson() {
    nlohmann::ordered_json state;
    state["WhichLevel"] = WhichLevel;
    state["Sub_Level"] = Sub_Level;
    state["Level1_Sub_Level_Finished"] = flags(Level1_Sub_Level_Finished);
    state["Level2_Sub_Level_Finished"] = flags(Level2_Sub_Level_Finished);
    state["Level3_Sub_Level_Finished"] = flags(Level3_Sub_Level_Finished);
    state["Level_Showing"] = Level_Showing;
    state["isMainScreen"] = isMainScreen;
    state["isLevelScreen"] = isLevelScreen;
    state["isMultiLanguagePopupOpen"] = isMultiLanguagePopupOpen;
    state["music"] = music;
    state["effects"] = effects;
    state["LanguageID"] = LanguageID;
    state["isIphone"] = isIphone;
    state["isIphone5"] = isIphone5;
    state["I5_Width"] = I5_Width;
    // Two numbers in braces become a JSON array, width first: [1024.0,768.0] after start-up.
    state["My_ScreenSize"] = {My_ScreenSize.width, My_ScreenSize.height};
    state["ScalePixels"] = ScalePixels;
    state["IsScaleWithAnimation"] = IsScaleWithAnimation;
    // What survives a restart, read back from the store.
    nlohmann::ordered_json stored;
    // These come from the settings store, so they can differ from the globals above.
    stored["IsLocalAppLanguage"] = wf::Settings::getBool("IsLocalAppLanguage");
    stored["MyMultiLanguageID"] = wf::Settings::getInt("MyMultiLanguageID");
    stored["FirstTimeRun"] = wf::Settings::getBool("FirstTimeRun");
    stored["isAdColonyAdAvailable"] = wf::Settings::getBool("isAdColonyAdAvailable");
    state["settings"] = stored;
    return state;
}

void registerGameStateCommand() { wf::ScriptCommands::registerCommand("state", writeState); }
