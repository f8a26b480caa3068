// The room map's finger: dragging the building between its two clamps, and the
// tap rule: the monkey as it is drawn, a room's thing under the finger, the tap
// areas of the twelve tasks between the things, and a thing just beside the finger.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/bridge/demo_class.h"
#include "game/effects/particle_setup.h"
#include "game/screens/level_screen.h"
#include "game/screens/picture_hit.h"
#include "game/screens/scene_changes.h"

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
    wf::logDebug("Layer_Buildings Y=%f", y);
}

void LevelScreen::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front().getLocation());
    const float d = touchStart.distance(touchPoint);
    wf::logDebug("Diff======%f", d);
    const bool isTap = Level_Showing == 0 && building && building->getNumberOfRunningActions() == 0 && d <= kTapSlop;
    if (!isTap) return;
    if (!chooseAt(touchPoint)) wf::logDebug("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

LevelScreen::Spot LevelScreen::spotAt(Vec2 p) const {
    Spot spot;
    for (int room = 1; room <= 3; ++room) {
        if (!roomPictures[room] || !roomPictures[room]->getBoundingBox().containsPoint(p)) continue;
        spot.room = room;
        // The monkey stands in front of its room and answers a tap on itself, not on the
        // room's things around it.
        spot.monkey = monkeyAt(room, p);
        if (spot.monkey) return spot;
        // A thing of a task under the finger opens that task, whichever area it lies in
        // (the games console on the floor by the sofa is the cassettes'); the areas take
        // the room between the things.
        spot.task = thingTaskAt(room, p);
        if (spot.task == 0) spot.task = levelTaskAt(room, p - roomPictures[room]->getPosition());
        // The areas leave some of the room's things' surroundings out (toys in the middle of
        // the floor, a cassette by the shoe rack): a tap just beside one takes it all the same.
        if (spot.task == 0) spot.task = nearThingTaskAt(room, p);
        return spot;
    }
    return spot;
}

bool LevelScreen::monkeyAt(int room, Vec2 p) const {
    const Node* monkey = characters[room];
    if (!monkey || !monkey->isVisible() || !monkey->getParent()) return false;
    return monkey->getBoundingBox().containsPoint(monkey->getParent()->convertToNodeSpace(convertToWorldSpace(p)));
}

int LevelScreen::thingTaskAt(int room, Vec2 p) const {
    Layer* view = roomViews[room];
    if (!view) return 0;
    const Vec2 local = view->convertToNodeSpace(convertToWorldSpace(p));
    auto taskOf = [this, room](const Node* node) {
        for (const TapObject& object : tapObjects_[room])
            if (object.node == node && node->isVisible()) return object.task;
        return 0;
    };
    // The one drawn on top where its picture shows, as the child sees it (a sock on the
    // dirt is the sock; the clear corner of a tilted painting is the pencil under it).
    const Vec2 world = convertToWorldSpace(p);
    const auto& drawn = view->getChildren();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const int task = taskOf(*it);
        if (task == 0 || !(*it)->getBoundingBox().containsPoint(local)) continue;
        const auto* picture = dynamic_cast<const Sprite*>(*it);
        if (!picture || pictureShowsAt(picture, world)) return task;
    }
    return 0;
}

int LevelScreen::nearThingTaskAt(int room, Vec2 p) const {
    Layer* view = roomViews[room];
    if (!view) return 0;
    const Vec2 local = view->convertToNodeSpace(convertToWorldSpace(p));
    // Beside one: the nearest within a near miss, so a small finger that lands just off a
    // small toy still takes it.
    const float reach = kNearMiss / view->getScaleX();
    int nearest = 0;
    float best = reach;
    for (const TapObject& object : tapObjects_[room]) {
        if (!object.node->isVisible()) continue;
        const Rect box = object.node->getBoundingBox();
        const float dx = std::max({box.getMinX() - local.x, 0.0f, local.x - box.getMaxX()});
        const float dy = std::max({box.getMinY() - local.y, 0.0f, local.y - box.getMaxY()});
        const float distance = std::hypot(dx, dy);
        if (box.size.width > 0 && box.size.height > 0 && distance <= best) {
            best = distance;
            nearest = object.task;
        }
    }
    return nearest;
}

bool LevelScreen::chooseAt(Vec2 p) {
    const Spot spot = spotAt(p);
    if (spot.monkey) {
        if (random32() & 1u) {
            char_Tap2_Anim(spot.room);
        } else {
            char_Tap1_Anim(spot.room);
        }
        return true;
    }
    if (spot.task == 0) return false;
    choose(spot.room, spot.task);
    return true;
}

void LevelScreen::choose(int room, int task) {
    Level_Showing = room; // also blocks any further tap until the map is rebuilt
    demoClass::QEVPromotion_HideMoreButton();
    Audio::stopAllEffects();
    stopAllActions();
    WhichLevel = room;
    Sub_Level = task;
    prefetchRoomScene(room, task);
    if (particles) particles->ResetParticle(false, touchPoint, 0.0f);
    scheduleOnce([this](float) { navigate_To_PlayArea(); }, 1.0f, "navigate_To_PlayArea");
    setBackKeyEnabled(false);
    setTouchOff();
}
