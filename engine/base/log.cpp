// The log: printf-style lines to standard error, each one also a `log` trace
// event so that a headless run's trace shows what the game complained about.
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/trace.h"

namespace wf {

namespace {

bool g_toStderr = true;
bool g_debugLinesShown = true;

std::string vformat(const char* format, va_list args) {
    // Formatting uses up a va_list, so the measuring pass runs on a copy and leaves args intact
    // for the second pass.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means a formatting error, zero an empty result; both give an empty string, which
    // log() still emits as a blank line.
    if (length <= 0) return {};
    // The extra byte holds the terminator: "abc" measures 3, gets a 4-byte buffer and is cut back
    // to 3.
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(length));
    return text;
}

void emit(const std::string& text, bool debugLine = false) {
    if (g_toStderr && (!debugLine || g_debugLinesShown)) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
    // Runs whatever the two flags say. When the trace file fails, this call re-enters log(); the
    // file is dropped first, so the nested event cannot fail on it again.
    Trace::event("log", {{"text", text}});
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(text);
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(text, true);
}

void setDebugLinesShown(bool shown) { g_debugLinesShown = shown; }

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    // A null tag counts as empty and gives ": text".
    emit(std::string(tag ? tag : "") + ": " + text);
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

void setLogToStderr(bool on) { g_toStderr = on; }

} // namespace wf
