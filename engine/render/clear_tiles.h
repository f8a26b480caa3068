// A coarse map of where a picture is fully transparent, tile by tile. The round
// fade's overlay is such a picture: at its largest, all the window shows of it is
// the inside of its hole, and a copy that shows only clear tiles under a blend
// they cannot change need not be drawn at all. The map is made where the picture
// is decoded (on a decoding worker, mostly), not on the thread that draws.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace wf {

class ClearTiles {
public:
    // The side of a tile, in texels.
    static constexpr int kTile = 32;
    // The map of `image` (empty for an empty image).
    static ClearTiles of(const Image& image);
    bool empty() const { return tiles_.empty(); }
    // True when every texel of the rectangle (texels, rows from the top) lies in a clear
    // tile; false for a map that is empty or a rectangle outside the picture.
    bool covers(int x, int y, int width, int height) const;

private:
    std::vector<uint8_t> tiles_; // 1 when every alpha in the tile is 0
    int across_ = 0, down_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
};

} // namespace wf
