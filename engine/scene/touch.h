// One finger on the screen. Locations are in world (design) coordinates; the
// host converts window pixels through the exact-fit transform.
#pragma once

#include <vector>

#include "engine/base/geometry.h"

namespace wf {

struct Touch {
    int id = 0;
    Vec2 location;      // now
    Vec2 startLocation; // where it went down
    Vec2 previousLocation;
    const Vec2& getLocation() const { return location; }
};

using Touches = std::vector<Touch>;

} // namespace wf
