// Where the design space is drawn on an output. The game is laid out for the
// shape of the window it started in (its screen class); an output of another
// shape (a resized window, full screen, a rotated page) shows it whole, with
// its proportions kept, in the largest rectangle of that shape centred on the
// output, and black bars fill the rest.
#pragma once

namespace wf {

// A rectangle of output pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of proportion `aspect` (width / height) centred in an
// output of width x height pixels; the whole output when `aspect` is not a
// positive number. Bars are split evenly (an odd pixel goes to the right or bottom).
PixelRect centredPictureArea(int width, int height, float aspect);

} // namespace wf
