// Scene replacement: directly, or through the round fade whose overlay closes
// to a small hole at the centre and opens again on the new screen.

#include "game/screens/scene_changes.h"

#include <string>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/transition.h"
#include "game/app/globals.h"
#include "game/rooms/building.h"
#include "game/rooms/phase1.h"
#include "game/rooms/phase2.h"
#include "game/rooms/phase3.h"
#include "game/screens/baby_main_screen.h"
#include "game/screens/level_screen.h"
#include "game/screens/splash_screen.h"

using wf::PicturePrefetch;

namespace {

constexpr const char* kRoundFadeOverlay = "Transition_Round_Fade.png";
// At this scale the overlay's hole is larger than the whole window.
constexpr float kRoundFadeOpenScale = 17.0f;

// The names the screens' pictures are remembered under; each task of a room has its own.
const std::string kTitlePictures = "Baby_Main_Screen";
const std::string kRoomMapPictures = "LevelScreen";
std::string roomPictures(int room, int task) {
    return "Phase" + std::to_string(room) + " task " + std::to_string(task);
}

// The overlay shows at every fade's first frame: once decoded it stays, so no fade
// waits for it again.
void prefetchRoundFade() {
    wf::TextureCache::keepBetweenScenes(kRoundFadeOverlay);
    wf::TextureCache::prefetchImage(kRoundFadeOverlay);
}

// A screen's pictures and the round fade's overlay, which every tap's fade shows first
// (known before any screen has been built).
void prefetch(const std::string& screen) {
    prefetchRoundFade();
    PicturePrefetch::prefetch(screen);
    wf::SkeletonAnimation::parseAheadFor(screen);
}

} // namespace

void replaceSceneWithRoundFade(float d, wf::Scene* scene) {
    if (!scene) {
        wf::log("Round fade without a scene to show; staying on this screen");
        return;
    }
    // The fade starts next frame and draws its overlay at once: a frame's start on its pixels.
    prefetchRoundFade();
    wf::Scene* fade = wf::TransitionOverlayZoom::create(d, scene, kRoundFadeOverlay, kRoundFadeOpenScale);
    if (!fade) {
        wf::log("Round fade could not be made; changing the screen directly");
        wf::Director::getInstance()->replaceScene(scene);
        return;
    }
    wf::Director::getInstance()->replaceScene(fade);
}

void replaceSceneDirectly(wf::Scene* scene) {
    if (!scene) {
        wf::log("Scene change without a scene; staying on this screen");
        return;
    }
    wf::Director::getInstance()->replaceScene(scene);
}

wf::Scene* createSplashScene() { return SplashScreen::scene(); }

wf::Scene* createTitleScene() {
    PicturePrefetch::noteBuildOf(kTitlePictures);
    return Baby_Main_Screen::scene();
}

wf::Scene* createRoomMapScene() {
    PicturePrefetch::noteBuildOf(kRoomMapPictures);
    return LevelScreen::scene();
}

wf::Scene* createRoomScene(int room) {
    if (room < 1 || room > kRoomCount) return nullptr;
    PicturePrefetch::noteBuildOf(roomPictures(room, Sub_Level));
    switch (room) {
    case 1: return Phase1::scene();
    case 2: return Phase2::scene();
    default: return Phase3::scene();
    }
}

void prefetchTitleScene() { prefetch(kTitlePictures); }
void prefetchRoomMapScene() { prefetch(kRoomMapPictures); }
void prefetchRoomScene(int room, int task) { prefetch(roomPictures(room, task)); }

std::vector<std::string> screenPictureLists() {
    std::vector<std::string> names{kTitlePictures, kRoomMapPictures};
    for (int room = 1; room <= kRoomCount; ++room)
        for (int task = 1; task <= kTasksPerRoom; ++task) names.push_back(roomPictures(room, task));
    return names;
}
