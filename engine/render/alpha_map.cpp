/*
 * One pass over the alpha bytes fills a clear flag per tile, the opaque answer and the box of
 * tiles that are not wholly opaque. The two queries then answer from those results and never
 * return to the pixels. An empty image leaves the tile list empty, which both queries take as
 * having no map.
 */
#include "engine/render/alpha_map.h"

#include <algorithm>

namespace wf {

AlphaMap AlphaMap::of(const Image& image) {
    AlphaMap map;
    if (image.empty()) return map;
    map.pictureWidth_ = image.width;
    map.pictureHeight_ = image.height;
    map.across_ = (image.width + kTile - 1) / kTile;
    map.down_ = (image.height + kTile - 1) / kTile;
    // Each tile starts as clear and loses the flag for good at the first row with a non-zero
    // alpha, so later clear rows cannot restore it.
    map.tiles_.assign(size_t(map.across_) * map.down_, 1);
    uint8_t everywhere = 255;
    int seeLeft = map.across_, seeTop = map.down_, seeRight = -1, seeBottom = -1; // tiles not wholly opaque
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = map.tiles_.data() + size_t(y / kTile) * map.across_;
        const uint8_t* alpha = image.at(0, y) + 3;
        for (int tx = 0; tx < map.across_; ++tx) {
            const int end = tx * kTile + kTile < image.width ? tx * kTile + kTile : image.width;
            uint8_t seen = 0, all = 255;
            for (int x = tx * kTile; x < end; ++x, alpha += 4) {
                seen |= *alpha;
                all &= *alpha;
            }
            everywhere &= all;
            if (seen) row[tx] = 0;
            if (all != 255) {
                seeLeft = std::min(seeLeft, tx);
                seeRight = std::max(seeRight, tx);
                seeTop = std::min(seeTop, y / kTile);
                seeBottom = std::max(seeBottom, y / kTile);
            }
        }
    }
    map.opaque_ = everywhere == 255;
    if (seeRight >= 0) {
        map.seeX_ = seeLeft * kTile;
        map.seeY_ = seeTop * kTile;
        // The last tile may overhang the picture, so the box is trimmed: at width 70 with tiles 1
        // to 2 marked, it starts at 32 and is min(70, 96) - 32 = 38 wide.
        map.seeWidth_ = std::min(image.width, (seeRight + 1) * kTile) - map.seeX_;
        map.seeHeight_ = std::min(image.height, (seeBottom + 1) * kTile) - map.seeY_;
    }
    return map;
}

bool AlphaMap::seeThroughBounds(int& x, int& y, int& width, int& height) const {
    if (tiles_.empty()) return false;
    x = seeX_;
    y = seeY_;
    width = seeWidth_;
    height = seeHeight_;
    return true;
}

bool AlphaMap::covers(int x, int y, int width, int height) const {
    if (tiles_.empty() || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > pictureWidth_ ||
        y + height > pictureHeight_)
        return false;
    // The -1 keeps the last tile inclusive: x 0 and width 32 test tile 0 alone, width 33 also tile
    // 1.
    for (int ty = y / kTile; ty <= (y + height - 1) / kTile; ++ty)
        for (int tx = x / kTile; tx <= (x + width - 1) / kTile; ++tx)
            if (!tiles_[size_t(ty) * across_ + tx]) return false;
    return true;
}

} // namespace wf
