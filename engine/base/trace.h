// The trace: one JSON line per observable event, with the game time `t`
// (seconds, 3 decimals) and the frame number `frame`, e.g.
//   {"t":1.500,"frame":90,"event":"scene","name":"Baby_Main_Screen"}
// Events of the engine: scene, transition, sound, sound_stop, sound_stop_all, music,
// music_stop, volume, log, store, message_box, file. The game adds `host`.
// The same seed and script give a byte-identical trace.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace wf {

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Emits one event; `fields` (a JSON object) are written after t, frame and event.
    // Note: a plain json object keeps its keys sorted; use eventOrdered for a fixed order.
    static void event(const std::string& name, const nlohmann::json& fields = nlohmann::json::object());
    // Same, with the fields in the order they were inserted.
    static void eventOrdered(const std::string& name, const nlohmann::ordered_json& fields);

    // Writes every line to a file ("-" = standard output). Returns false if it cannot open it.
    // A line that cannot be written (a full disk) is logged with the path and ends the
    // file there, whole up to its last line; the sinks go on.
    static bool openFile(const std::string& path);
    // Flushes and closes the trace file (the sinks stay).
    static void closeFile();
    // The trace file of this run could not be opened or written whole (the
    // executable then ends with kTraceFailedExitCode, command_line.h).
    static bool fileFailed();
    // Adds a sink that receives every line (tests keep lines in memory).
    static void addSink(Sink sink);
    static void clearSinks();

    // Time stamp used for events: set by the director every frame.
    static void setClock(double seconds, uint64_t frame);
    // "1.500": seconds with exactly three decimals, as the trace and dump write them.
    static std::string formatTime(double seconds);
};

} // namespace wf
