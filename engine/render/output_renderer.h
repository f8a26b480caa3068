// A renderer that owns an output (a window, an offscreen surface, or the
// graphics context a phone host made current): the frame's begin and end, the
// design space stretched over the output (exact fit), and reading the pixels back.
#pragma once

#include "engine/render/image.h"
#include "engine/render/picture_area.h"
#include "engine/render/renderer.h"

namespace wf {

class OutputRenderer : public Renderer {
public:
    // The design extent mapped onto the picture area (1024 x 768 by default).
    virtual void setDesignSize(float width, float height) = 0;
    // The part of the output the design is drawn into (output pixels, origin top-left);
    // the rest stays black. The whole output until it is set; set it again after a resize.
    virtual void setPictureArea(const PixelRect& area) = 0;
    // Clears the whole output to opaque black.
    virtual void beginFrame() = 0;
    // Shows the frame (a window); elsewhere it only finishes the drawing.
    virtual void endFrame() = 0;
    // What the whole output shows now (bars included), as RGBA pixels of the output's size, top row first.
    virtual Image readPixels() = 0;
    // The output size in pixels; refresh it after the output was resized.
    virtual void refreshOutputSize() = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // The graphics context was lost and a new one made current: every object the
    // renderer made in the old one is gone. Called before the textures drop their copies.
    virtual void graphicsContextRecreated() {}
    // Makes the copies of decoded pictures that have none yet (large ones a band of
    // rows at a time), until `budgetMs` is spent, so that a new scene's pictures go up
    // a little per frame while its fade plays instead of all in its first frame. When
    // the copies are needed within `framesLeft` frames (this one included; 0: no such
    // need), this frame makes its share of them, 1/framesLeft of what waits, however
    // long that takes: a fade's middle would otherwise make all that is left at once.
    // A renderer may do nothing here.
    virtual void uploadAhead(double budgetMs, int framesLeft = 0) {
        (void)budgetMs;
        (void)framesLeft;
    }
};

// The milliseconds a window frame gives to copies ahead once its update and draw calls
// took `frameWorkMs`: the renderer's drawing at the present takes about as long again,
// and the copies the rest of half a frame, 3 ms at most; half a millisecond at least, so
// that a busy scene still gets the next screen's copies made before its fade shows them.
double uploadAheadBudget(double frameWorkMs);

} // namespace wf
