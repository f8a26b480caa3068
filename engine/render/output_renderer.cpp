#include "engine/render/output_renderer.h"

#include <algorithm>

namespace wf {

namespace {
constexpr double kFrameWorkMs = 8.0; // half a frame at 60 Hz, less a little
constexpr double kMostAheadMs = 3.0;
constexpr double kLeastAheadMs = 0.5;
} // namespace

double uploadAheadBudget(double frameWorkMs) {
    if (!(frameWorkMs >= 0.0)) frameWorkMs = 0.0;
    return std::clamp(kFrameWorkMs - frameWorkMs, kLeastAheadMs, kMostAheadMs);
}

} // namespace wf
