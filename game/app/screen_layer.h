// The base of every screen layer but the splash: the vertical view squeeze
// that the host can ask for (ScalePixels), applied when the screen is built
// (ScaleMyView_Init) and animated when a new value arrives (ScaleMyView, every frame).
#pragma once

#include "engine/scene/layer.h"

class ScreenLayer : public wf::Layer {
public:
    // Anchor (0.5, 1) and vertical scale ScalePixels / 100 when ScalePixels >= 0,
    // else anchor (0.5, 0) and -ScalePixels / 100. Clears IsScaleWithAnimation.
    void ScaleMyView_Init();
    // When IsScaleWithAnimation is set: a 0.5 s scale to (1, |ScalePixels| / 100) about that anchor.
    void ScaleMyView();
    // Schedules ScaleMyView every frame and calls ScaleMyView_Init (screens call it in set-up).
    void startViewSqueeze();
};
