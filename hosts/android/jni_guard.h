// No C++ exception may leave the phone library: unwinding into the JVM's
// frames is undefined, and in practice the app dies. Every JNI entry point
// runs its body through guardedEntry, which logs what went wrong and carries on.
#pragma once

#include <exception>

#include "engine/base/log.h"

namespace phoneguard {

inline void reportFailure(const char* entry, const char* what) noexcept {
    try {
        wf::log("Phone: %s failed (%s); carrying on", entry, what);
    } catch (...) {
        // Not even the log line could be made (out of memory): nothing more to do.
    }
}

} // namespace phoneguard

// Runs `body` and returns its result, or `fallback` when it threw.
template <typename Result, typename Body>
Result guardedEntry(const char* entry, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) { phoneguard::reportFailure(entry, e.what()); } catch (...) {
        phoneguard::reportFailure(entry, "an unknown exception");
    }
    return fallback;
}

// The same for entry points that return nothing.
template <typename Body>
void guardedEntry(const char* entry, Body&& body) noexcept {
    guardedEntry(entry, 0, [&] {
        body();
        return 0;
    });
}
