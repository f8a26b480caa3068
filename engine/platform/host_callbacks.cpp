// Host callbacks and extra script commands, both looked up by name.
#include "engine/platform/host_callbacks.h"

#include <cstdio>
#include <map>

#include "engine/base/log.h"

namespace wf {

namespace {
// Built on first use, so a registration made while another file's statics are still being
// constructed finds a ready map.
std::map<std::string, HostCallbacks::Callback>& callbacks() {
    static std::map<std::string, HostCallbacks::Callback> map;
    return map;
}
std::map<std::string, ScriptCommands::Handler>& commands() {
    static std::map<std::string, ScriptCommands::Handler> map;
    return map;
}
} // namespace

// Registering a name again replaces its callback. An empty function may be stored, but deliver
// then treats the name as unknown.
void HostCallbacks::registerCallback(const std::string& name, Callback callback) {
    callbacks()[name] = std::move(callback);
}

bool HostCallbacks::deliver(const std::string& name, const std::string& argument) {
    auto it = callbacks().find(name);
    if (it == callbacks().end() || !it->second) {
        log("Host: no callback named '%s'", name.c_str());
        return false;
    }
    // A copy: the callback may re-register itself.
    Callback callback = it->second;
    callback(argument);
    return true;
}

void HostCallbacks::clear() { callbacks().clear(); }

void ScriptCommands::registerCommand(const std::string& name, Handler handler) {
    commands()[name] = std::move(handler);
}

// Unlike HostCallbacks::deliver, this logs nothing for an unknown name, so the false result is the
// caller's only sign of it.
bool ScriptCommands::run(const std::string& name, const std::string& arguments) {
    auto it = commands().find(name);
    if (it == commands().end() || !it->second) return false;
    // Run from a copy, because a handler that replaces its own command or calls clear() would
    // otherwise destroy the function being executed.
    Handler handler = it->second;
    handler(arguments);
    return true;
}

void ScriptCommands::clear() { commands().clear(); }

namespace {
ScriptCommands::OutputSink& outputSink() {
    static ScriptCommands::OutputSink sink;
    return sink;
}
} // namespace

void ScriptCommands::setOutputSink(OutputSink sink) { outputSink() = std::move(sink); }

void ScriptCommands::writeOutput(const std::string& line) {
    if (outputSink()) {
        outputSink()(line);
        return;
    }
    // The newline belongs to standard output only, as a sink gets the bare line. The flush lets a
    // program reading through a pipe see each answer at once.
    const std::string text = line + "\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace wf
