// Which renderer a window draws with. On a machine with a graphics device it is
// SDL's accelerated one (OpenGL). Without one (no device node, or an X server
// that hands out none: Xvfb, a VNC or remote display), Mesa would draw OpenGL in
// its software rasterizer, whose compiler alone keeps some 60 MB of code and data
// in the process for good once loaded, and every picture's copy as well; there a
// window of up to kSoftwareWindowMaxPixels draws with SDL's software renderer
// instead, the one every headless run and screenshot test draws with, straight
// into the window's own pixels, and OpenGL is never loaded. A window that grows
// past that size (full screen on a large display) changes to the accelerated
// renderer, which draws large outputs on all cores, and keeps it.
#pragma once

#include <string>

namespace wf {

enum class WindowRenderer {
    Auto,        // as above
    Accelerated, // OpenGL wherever it opens (the software renderer where it does not)
    Software,    // SDL's software renderer at any size
};

// The most pixels a window draws with the software renderer when chosen for want of a
// graphics device: up to about 1366 x 768 it keeps every frame of the road within 1/60 s.
constexpr long kSoftwareWindowMaxPixels = 1366L * 800;

// Whether OpenGL would draw on a graphics device for this window, answered
// without loading OpenGL. Where the platform cannot tell, yes.
bool hasGraphicsDevice();

// "auto", "accelerated", "software" (the command line's names); false for any other text.
bool parseWindowRenderer(const std::string& text, WindowRenderer& out);
const char* windowRendererName(WindowRenderer renderer);

} // namespace wf
