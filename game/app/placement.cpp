// The placement rule over My_ScreenSize. The design size is fixed at 1024 x 768
// after start-up, so every factor is 1 in play; the rule is kept so that layout
// code reads the same as the design and a different design size would still place.

#include "game/app/placement.h"

#include "engine/scene/sprite.h"
#include "game/app/globals.h"

namespace {

// Before start-up My_ScreenSize is 0 x 0; layout must not collapse to a point then.
wf::Size effectiveSize() {
    if (My_ScreenSize.width <= 0.0f || My_ScreenSize.height <= 0.0f) return wf::Size(1024.0f, 768.0f);
    return My_ScreenSize;
}

} // namespace

float placementScaleX() {
    wf::Size s = effectiveSize();
    return s.width / (s.width < s.height ? 768.0f : 1024.0f);
}

float placementScaleY() {
    wf::Size s = effectiveSize();
    return s.height / (s.width > s.height ? 768.0f : 1024.0f);
}

float placementMeanScale() { return (placementScaleX() + placementScaleY()) * 0.5f; }

wf::Vec2 designPoint(float x, float y) { return wf::Vec2(placementScaleX() * x, placementScaleY() * y); }

float backgroundScaleX() { return placementScaleX(); }

float backgroundScaleY() {
    wf::Size s = effectiveSize();
    return s.height / (s.height < s.width ? 768.0f : 1024.0f);
}

const std::string& pictureFor(const std::string& normal, const std::string& tallPhone) {
    return isIphone5 ? tallPhone : normal;
}

wf::Sprite* addSprite(wf::Node* parent, const std::string& file, wf::Vec2 position, int z, float sx, float sy) {
    wf::Sprite* sprite = wf::Sprite::create(file);
    sprite->setScale(sx, sy);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}
