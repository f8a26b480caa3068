#include "engine/render/picture_area.h"

#include <algorithm>
#include <cmath>

namespace wf {

PixelRect centredPictureArea(int width, int height, float aspect) {
    PixelRect area{0, 0, std::max(width, 0), std::max(height, 0)};
    if (!(aspect > 0.0f) || !std::isfinite(aspect) || width <= 0 || height <= 0) return area;
    // Within half a pixel of the output's own shape is the output's shape: no one-pixel bars.
    const double fitWidth = double(height) * aspect;
    if (fitWidth < double(width) - 0.5) {
        area.width = std::max(1, int(std::lround(fitWidth)));
        area.x = (width - area.width) / 2;
    } else if (fitWidth > double(width) + 0.5) {
        area.height = std::max(1, int(std::lround(double(width) / aspect)));
        area.y = (height - area.height) / 2;
    }
    return area;
}

} // namespace wf
