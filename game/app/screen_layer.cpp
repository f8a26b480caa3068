// The vertical view squeeze shared by every screen layer but the splash.

#include "game/app/screen_layer.h"

#include <cmath>

#include "engine/actions/interval_actions.h"
#include "game/app/globals.h"

namespace {

// Tag of the squeeze animation, so that a newer host value replaces a running one.
constexpr int kSqueezeActionTag = 0x5c41e;

// The anchor only chooses which edge stays put while the layer scales.
wf::Vec2 squeezeAnchor() { return ScalePixels >= 0.0f ? wf::Vec2(0.5f, 1.0f) : wf::Vec2(0.5f, 0.0f); }

} // namespace

void ScreenLayer::ScaleMyView_Init() {
    setAnchorPoint(squeezeAnchor());
    setScaleY(std::fabs(ScalePixels) / 100.0f);
    IsScaleWithAnimation = false;
}

void ScreenLayer::ScaleMyView() {
    if (!IsScaleWithAnimation) return;
    setAnchorPoint(squeezeAnchor());
    stopActionByTag(kSqueezeActionTag);
    auto* squeeze = wf::ScaleTo::create(0.5f, 1.0f, std::fabs(ScalePixels) / 100.0f);
    if (squeeze) {
        squeeze->setTag(kSqueezeActionTag);
        runAction(squeeze);
    }
    IsScaleWithAnimation = false;
}

void ScreenLayer::startViewSqueeze() {
    scheduleUpdate([this](float) { ScaleMyView(); }, "ScaleMyView");
    ScaleMyView_Init();
}
