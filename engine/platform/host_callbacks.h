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
    // Forgets the commands (not the output sink).
    static void clear();

    // Where a command's answer for `-` goes (`dump -`, `state -`): one line, given
    // without its newline. Standard output (with the newline) unless a host set a
    // sink: the web page hands the line to whoever sent the command. An empty sink
    // goes back to standard output.
    using OutputSink = std::function<void(const std::string& line)>;
    static void setOutputSink(OutputSink sink);
    static void writeOutput(const std::string& line);
};

} // namespace wf
