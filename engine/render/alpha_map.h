// A coarse map of a picture's alpha: which tiles are fully transparent, which
// fully opaque, and whether the whole picture is opaque. The round fade's overlay is mostly clear:
// at its largest, all the window shows of it is the inside of its hole, and a copy
// that shows only clear tiles under a blend they cannot change need not be drawn.
// The rooms' backgrounds are wholly opaque: blended over what lies below they are
// just themselves, and a plain copy is cheaper. The map is made where the picture
// is decoded (on a decoding worker, mostly), not on the thread that draws.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace wf {

class AlphaMap {
public:
    // The side of a tile, in texels.
    static constexpr int kTile = 32;
    // The map of `image` (empty for an empty image).
    static AlphaMap of(const Image& image);
    bool empty() const { return tiles_.empty(); }
    // True when every texel of the rectangle (texels, rows from the top) lies in a clear
    // tile; false for a map that is empty or a rectangle outside the picture.
    bool covers(int x, int y, int width, int height) const;
    // True when every texel of the picture has full alpha (false for an empty map).
    bool opaque() const { return opaque_; }
    // The smallest rectangle of whole tiles (texels, rows from the top) outside which
    // every texel has full alpha: the round fade's hole. Empty (0 x 0) for an opaque
    // picture; false for an empty map.
    bool seeThroughBounds(int& x, int& y, int& width, int& height) const;

private:
    std::vector<uint8_t> tiles_;                             // 1 when every alpha in the tile is 0
    int seeX_ = 0, seeY_ = 0, seeWidth_ = 0, seeHeight_ = 0; // seeThroughBounds
    int across_ = 0, down_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
    bool opaque_ = false;
};

} // namespace wf
