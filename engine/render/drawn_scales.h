// The census of how large each picture is drawn: the largest scale, in design units
// of the window per design unit of the picture, at which the window renderer drew
// each named picture. A window's magnification is not in it (draws are in design
// coordinates), so one run in each window shape says how small each picture may be
// rendered (resources/pictures/drawn_scales.txt, tools/drawn_scales.py).
//
// Off unless WF_DRAWN_SCALES_OUT names a folder: then each process appends to its
// own file there ("drawn_scales-PID.txt") a line "NAME SCALE" whenever a picture is
// drawn larger than before, so a run cut short still leaves what it saw.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/renderer.h"

namespace wf {

class DrawnScales {
public:
    // True when the census is taken in this run.
    static bool recording();
    // The largest scale along either of the picture's axes of the triangles drawn with it.
    static double scaleOf(const Texture& texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                          int indexCount);
    // Notes a draw of `texture` (nothing for an unnamed one, or while not recording).
    static void note(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                     int indexCount);
    // For a headless run, whose frames are not drawn: a renderer that only notes what it is
    // asked to draw, every frame (null when the census is not taken).
    static Renderer* headlessRenderer();
};

} // namespace wf
