// The placement rule: layout is authored in the 1024 x 768 design space; a design
// point (X, Y) is placed at (sx * X, sy * Y) with sx = W / (W < H ? 768 : 1024) and
// sy = H / (W > H ? 768 : 1024) for My_ScreenSize W x H. With the fixed design size
// both are 1. Positions in screen points (the parking point (10000, 10000)) are not scaled.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace wf {
class Node;
class Sprite;
} // namespace wf

float placementScaleX();    // sx
float placementScaleY();    // sy
float placementMeanScale(); // m = (sx + sy) / 2
wf::Vec2 designPoint(float x, float y);
// Horizontal and vertical scales of a full-screen background.
float backgroundScaleX();
float backgroundScaleY();

// The parking point off screen, in screen points.
inline constexpr wf::Vec2 kOffScreen{10000.0f, 10000.0f};

// The picture for this screen class: `tallPhone` on a tall phone (isIphone5), else `normal`.
const std::string& pictureFor(const std::string& normal, const std::string& tallPhone);
// A sprite of `file` at `position` (a design point already placed), scaled by
// (sx, sy) and added to `parent` at z-order `z`. Never null: a missing picture
// shows the stand-in.
wf::Sprite* addSprite(wf::Node* parent, const std::string& file, wf::Vec2 position, int z, float sx = 1.0f,
                      float sy = 1.0f);
