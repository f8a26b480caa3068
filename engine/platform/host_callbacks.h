// Named callbacks from the host into the game ("ScaleMyView", ...). The game
// registers them at start-up; the headless script's `host NAME [ARG]` and the
// phone host deliver them by name.
#pragma once

#include <functional>
#include <string>

namespace wf {

class HostCallbacks {
public:
    using Callback = std::function<void(const std::string& argument)>;
    static void registerCallback(const std::string& name, Callback callback);
    // Returns false (and logs) when no callback has that name.
    static bool deliver(const std::string& name, const std::string& argument);
    static void clear();
};

// Extra commands of the headless script that the game adds ("state").
// The handler gets the rest of the line after the command word.
class ScriptCommands {
public:
    using Handler = std::function<void(const std::string& arguments)>;
    static void registerCommand(const std::string& name, Handler handler);
    static bool run(const std::string& name, const std::string& arguments);
    static void clear();
};

} // namespace wf
