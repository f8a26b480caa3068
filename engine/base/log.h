// The engine's log: printf-style lines to standard error and to the trace
// (event "log" with field "text").
#pragma once

#include <string>

namespace wf {

// Writes one log line. The text is also a `log` trace event.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line for the game's own developers ("Animatiopn 2", "Host call showMore"): always
// a `log` trace event, as log() is, but on standard error only while developer
// lines are shown (they are, unless a window host turned them off).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether logDebug lines reach standard error. A desktop window shows them only
// with --verbose; headless runs and tests, which tools read, always do.
void setDebugLinesShown(bool shown);
// Same as log(), with a tag in front ("tag: text"), like the phone's tagged log.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats like printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Silences standard-error output (the trace still gets every line). Tests use it.
void setLogToStderr(bool on);

} // namespace wf
