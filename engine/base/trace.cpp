// The trace: every observable event of a run as one JSON line, written by hand
// so that `t` always has three decimals and the line is byte-identical from
// run to run. Lines go to the trace file (flushed per line) and to the sinks.
#include "engine/base/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/log.h"

namespace wf {

namespace {

struct TraceState {
    std::FILE* file = nullptr;
    bool ownsFile = false;
    std::string path;    // the trace file's name, for the log line of a failure
    bool failed = false; // the trace file could not be opened or written whole
    std::vector<Trace::Sink> sinks;
    double time = 0.0;
    uint64_t frame = 0;
};

TraceState& state() {
    static TraceState s;
    return s;
}

// The trace file stops at its first failed line, so that it is whole up to
// there; the run goes on (its trace sinks and its play do not depend on it),
// and the host ends it with a failure's exit code.
void stopFileAfterFailure(int error) {
    TraceState& s = state();
    if (s.ownsFile) std::fclose(s.file);
    s.file = nullptr;
    s.ownsFile = false;
    s.failed = true;
    log("Trace: cannot write %s: %s; the trace stops here", s.path.c_str(), std::strerror(error));
}

bool active() {
    const TraceState& s = state();
    return s.file || !s.sinks.empty();
}

// Writes `{"t":..,"frame":..,"event":".."` and then the object's members.
template <class Json>
void emit(const std::string& name, const Json& fields) {
    if (!active()) return;
    TraceState& s = state();
    std::string line;
    line.reserve(128);
    line.append("{\"t\":").append(Trace::formatTime(s.time));
    line.append(",\"frame\":").append(std::to_string(s.frame));
    line.append(",\"event\":").append(Json(name).dump());
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            line.append(",").append(Json(it.key()).dump()).append(":");
            line.append(it.value().dump(-1, ' ', false, Json::error_handler_t::replace));
        }
    }
    line.append("}");
    if (s.file) {
        line.push_back('\n');
        errno = 0;
        const bool written = std::fwrite(line.data(), 1, line.size(), s.file) == line.size() && std::fflush(s.file) == 0;
        line.pop_back();
        if (!written) stopFileAfterFailure(errno ? errno : EIO);
    }
    // A sink may add or clear sinks; walk a copy.
    std::vector<Trace::Sink> sinks = s.sinks;
    for (const auto& sink : sinks) sink(line);
}

} // namespace

void Trace::event(const std::string& name, const nlohmann::json& fields) { emit(name, fields); }

void Trace::eventOrdered(const std::string& name, const nlohmann::ordered_json& fields) { emit(name, fields); }

bool Trace::openFile(const std::string& path) {
    closeFile();
    TraceState& s = state();
    s.path = path == "-" ? "standard output" : path;
    s.failed = false;
    if (path == "-") {
        s.file = stdout;
        s.ownsFile = false;
        return true;
    }
    s.file = std::fopen(path.c_str(), "w");
    s.ownsFile = s.file != nullptr;
    s.failed = s.file == nullptr;
    return s.file != nullptr;
}

void Trace::closeFile() {
    TraceState& s = state();
    if (s.file) {
        errno = 0;
        bool written = std::fflush(s.file) == 0;
        if (s.ownsFile) written = std::fclose(s.file) == 0 && written;
        if (!written) {
            s.failed = true;
            s.file = nullptr;
            s.ownsFile = false;
            log("Trace: cannot write %s: %s", s.path.c_str(), std::strerror(errno ? errno : EIO));
        }
    }
    s.file = nullptr;
    s.ownsFile = false;
}

bool Trace::fileFailed() { return state().failed; }

void Trace::addSink(Sink sink) { state().sinks.push_back(std::move(sink)); }

void Trace::clearSinks() { state().sinks.clear(); }

void Trace::setClock(double seconds, uint64_t frame) {
    state().time = seconds;
    state().frame = frame;
}

std::string Trace::formatTime(double seconds) {
    char text[64];
    // Round half away from zero on the millisecond so 1/60 steps never print as x.xx49999.
    std::snprintf(text, sizeof text, "%.3f", seconds + (seconds >= 0 ? 1e-9 : -1e-9));
    return text;
}

} // namespace wf
