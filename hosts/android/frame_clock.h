// How far game time moves on each frame the host asks for: the real time since
// the previous frame, so that the game runs at its own speed whatever the
// host's frame rate. A long gap (the app was paused, the device stalled) counts
// as one tenth of a second at most, as on the desktop, so nothing jumps.
// With WUMBLEFOLD_FIXED_FRAMES set in the environment every frame is 1/60 s,
// for tests that compare frames with a headless run.
#pragma once

#include <chrono>

class FrameClock {
public:
    static constexpr double kLongestStep = 0.1;
    static constexpr double kFixedStep = 1.0 / 60.0;

    FrameClock();
    // Seconds since the previous tick (the first tick: one fixed step).
    double tick();
    // The next tick starts counting from now (after a pause, so the pause is not game time).
    void restart() { last_ = {}; }
    bool isFixed() const { return fixed_; }

    // The step for a measured gap: never negative, at most kLongestStep.
    static double stepFor(double seconds);

private:
    bool fixed_ = false;
    std::chrono::steady_clock::time_point last_{};
};
