// Whether a picture shows at a point, for taps that should take what the child
// sees under the finger rather than a box: a tilted picture's box holds corners
// the picture does not reach, and most pictures have clear margins.
#pragma once

#include "engine/base/geometry.h"

namespace wf {
class Sprite;
}

// False when `worldPoint` lies outside the sprite's picture (in a tilted box's
// corner) or in a clear tile of it, as the picture's map of clear tiles tells;
// true otherwise, also for a picture that cannot tell (its pixels not decoded yet).
bool pictureShowsAt(const wf::Sprite* sprite, wf::Vec2 worldPoint);
