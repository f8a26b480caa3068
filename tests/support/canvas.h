// Pictures that the drawing tests share: a gradient whose every texel says
// where it belongs, and a node tree drawn by the software rasterizer into a
// clear canvas of its own.
#pragma once

#include <cstdint>

#include "engine/canvas/canvas_rasterizer.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"

namespace wftest {

// w x h, opaque; red grows with x, green with y, so a texel drawn in the wrong place shows at once.
inline wf::Image gradient(int w, int h) {
    wf::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = 0;
            p[3] = 255;
        }
    return image;
}

// `node` and its children drawn into a transparent size x size canvas whose
// bottom-left corner is the design origin (rows from the top down, as in every Image).
inline wf::Image drawOnCanvas(wf::Node* node, int size) {
    wf::Image canvas;
    canvas.width = canvas.height = size;
    canvas.pixels.assign(size_t(size) * size_t(size) * 4, 0);
    wf::CanvasRasterizer rasterizer;
    rasterizer.setTarget(&canvas, {0, 0});
    wf::DrawContext context;
    context.renderer = &rasterizer;
    node->visit(context);
    return canvas;
}

} // namespace wftest
