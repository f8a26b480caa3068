// The room map's finger: dragging the building between its two clamps, and the
// tap rule with the tap areas of the twelve tasks.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/bridge/demo_class.h"
#include "game/effects/particle_setup.h"
#include "game/screens/level_screen.h"

using namespace wf;

namespace {
// Far beyond any drag on the map, well inside an int.
constexpr float kOffsetLimit = 1.0e6f;
} // namespace

const std::vector<LevelTapArea>& levelTapAreas() {
    // Tried in this order within a room; where two overlap the earlier one wins.
    static const std::vector<LevelTapArea> areas = {
        {1, {100, -100, 400, 280}, 1},  // book shelf
        {1, {-40, -300, 400, 150}, 2},  // dust bin and the dust
        {1, {180, 150, 150, 150}, 3},   // the painting on the wall
        {1, {-280, -50, 100, 100}, 3},  // the fallen painting
        {1, {-210, -180, 270, 210}, 4}, // the desk
        {2, {210, -150, 350, 200}, 1},  // shoe rack
        {2, {-250, -50, 200, 300}, 2},  // television and cassettes
        {2, {-50, 0, 500, 450}, 3},     // window
        {2, {-350, -400, 300, 320}, 4}, // toys by the sofa
        {3, {-350, -300, 350, 180}, 1}, // dirt on the floor
        {3, {-400, -150, 150, 300}, 2}, // mirror
        {3, {-300, 0, 300, 300}, 3},    // clothes rack
        {3, {150, -130, 400, 450}, 4},  // bed
    };
    return areas;
}

int levelTaskAt(int room, Vec2 offset) {
    for (const LevelTapArea& area : levelTapAreas()) {
        if (area.room == room && area.rect.containsPoint(offset)) return area.task;
    }
    return 0;
}

void LevelScreen::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front().getLocation());
    touchStart = touchPoint;
    // A finger far off the screen must not overflow the whole-number offset.
    const float offset = touchPoint.y - buildingY();
    dragOffset = std::isfinite(offset) ? static_cast<int>(std::clamp(offset, -kOffsetLimit, kOffsetLimit)) : 0;
}

void LevelScreen::onTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front().getLocation());
    if (!isLevelScreen) return;
    float y = touchPoint.y - static_cast<float>(dragOffset);
    // A NaN passes both clamps below and would take every room with it.
    if (!std::isfinite(y)) return;
    if (y > kBuildingTop) y = kBuildingTop;
    if (y < kBuildingBottom) y = kBuildingBottom;
    setBuildingY(y);
    wf::log("Layer_Buildings Y=%f", y);
}

void LevelScreen::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front().getLocation());
    const float d = touchStart.distance(touchPoint);
    wf::log("Diff======%f", d);
    const bool isTap = Level_Showing == 0 && building && building->getNumberOfRunningActions() == 0 && d <= kTapSlop;
    if (!isTap) return;
    if (!chooseAt(touchPoint)) wf::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

bool LevelScreen::chooseAt(Vec2 p) {
    for (int room = 1; room <= 3; ++room) {
        if (!roomPictures[room] || !roomPictures[room]->getBoundingBox().containsPoint(p)) continue;
        if (characterMarkers[room] && characterMarkers[room]->getBoundingBox().containsPoint(p)) {
            if (random32() & 1u) {
                char_Tap2_Anim(room);
            } else {
                char_Tap1_Anim(room);
            }
            return true;
        }
        const int task = levelTaskAt(room, p - roomPictures[room]->getPosition());
        if (task == 0) return false;
        choose(room, task);
        return true;
    }
    return false;
}

void LevelScreen::choose(int room, int task) {
    Level_Showing = room; // also blocks any further tap until the map is rebuilt
    demoClass::QEVPromotion_HideMoreButton();
    Audio::stopAllEffects();
    stopAllActions();
    WhichLevel = room;
    Sub_Level = task;
    if (particles) particles->ResetParticle(false, touchPoint, 0.0f);
    scheduleOnce([this](float) { navigate_To_PlayArea(); }, 1.0f, "navigate_To_PlayArea");
    setBackKeyEnabled(false);
    setTouchOff();
}
