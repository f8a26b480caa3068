/*
 * Gives each frame its step from the steady clock, or a constant one if the environment asked for
 * it at construction.
 */
#include "hosts/android/frame_clock.h"

#include <cstdlib>

FrameClock::FrameClock() {
    const char* fixed = std::getenv("WUMBLEFOLD_FIXED_FRAMES");
    fixed_ = fixed && *fixed && *fixed != '0';
}

double FrameClock::stepFor(double seconds) {
    // Negated so that a NaN gap also gives 0.
    if (!(seconds > 0.0)) return 0.0;
    return seconds < kLongestStep ? seconds : kLongestStep;
}

double FrameClock::tick() {
    if (fixed_) return kFixedStep;
    auto now = std::chrono::steady_clock::now();
    // The epoch value, also set by restart(), means no earlier tick.
    const bool first = last_ == std::chrono::steady_clock::time_point{};
    double seconds = first ? kFixedStep : std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return stepFor(seconds);
}
