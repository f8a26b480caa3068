// The room map: set-up, the entry (descent from the sky or return to the last
// room), the home and language buttons and the back key.
#include "game/screens/level_screen.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/bridge/demo_class.h"
#include "game/bridge/google_analytics.h"
#include "game/effects/particle_setup.h"
#include "game/screens/language_selection.h"
#include "game/screens/scene_changes.h"

using namespace wf;

namespace {
constexpr float kDescentSeconds = 5.0f;
// Where the building stands when the map comes back from room 1, 2 or 3.
constexpr float kReturnHeights[4] = {0.0f, -770.0f, -1370.0f, -2000.0f};
} // namespace

LevelScreen* LevelScreen::create() { return createAutoreleased<LevelScreen>(); }

Scene* LevelScreen::scene() { return Scene::createWith<LevelScreen>(); }

// Order matters: the building, room views and buttons must exist before enterMap, because
// setBuildingY does nothing without a building and skips null pictures and markers.
bool LevelScreen::init() {
    if (!ScreenLayer::init()) return false;

    GoogleAnalytics::sendScreen("Wumblefold_LevelScreen");

    startViewSqueeze();
    // The back key waits 1.5 s. Leaving the map sooner cancels this timer, so it can't switch the
    // key on again during the fade.
    scheduleOnce([this](float) { startKeyBack(); }, 1.5f, "startKeyBack");
    scheduleOnce([this](float) { showFullAd(); }, 1.0f, "showFullAd");

    Audio::stopBackgroundMusic();
    Audio::playBackgroundMusic("LEVEL SCREEN.mp3", true);
    // With music off the track still starts, but at volume 0.
    if (music == 0) Audio::setBackgroundMusicVolume(0.0f);

    // This flag is shared with the title screen, and while it is set level_Button_Clocked ignores
    // every press, so the map starts with it cleared.
    isMultiLanguagePopupOpen = false;
    setTouchEnabled(true);
    particles = ParticleSetup::create();
    if (particles) addChild(particles, 1000);

    buildBuilding();
    buildRoomViews();
    buildButtons();
    startClouds();

    enterMap();

    // The key must match the one level1_Objects_Effect passes to objectsEffect, which unschedules
    // the timer by that name once all four tasks are finished. The same holds for the next two
    // timers.
    schedule([this](float) { level1_Objects_Effect(); }, 4.0f, "level1_Objects_Effect", 4.0f);
    schedule([this](float) { level2_Objects_Effect(); }, 3.0f, "level2_Objects_Effect", 3.0f);
    schedule([this](float) { level3_Objects_Effect(); }, 3.0f, "level3_Objects_Effect", 3.0f);
    charactersReady = true;
    schedule([this](float) { char_Random_Anim(); }, 3.0f, "char_Random_Anim", 3.0f);

    if (isIphone5) setPositionX(getPositionX() + static_cast<float>(I5_Width));
    return true;
}

// Uses up both entry flags: isMainScreen picks the descent and is cleared, and Level_Showing goes
// back to 0 on either path after it has chosen the return height.
void LevelScreen::enterMap() {
    if (isMainScreen) {
        isMainScreen = false;
        isLevelScreen = true;
        setBuildingY(kSkyY);
        // Linear like a move, but every step also carries the room pictures along.
        building->runAction(ActionTween::create(kDescentSeconds, [this](float t) {
            // Halfway, t = 0.5 gives -2373 + 1603 * 0.5 = -1571.5. The last step sets kBuildingTop
            // itself, so rounding can't leave the building slightly off.
            setBuildingY(t >= 1.0f ? kBuildingTop : kSkyY + (kBuildingTop - kSkyY) * t);
        }));
        Level_Showing = 0;
        return;
    }
    isLevelScreen = true;
    // Coming back from room 2 gives -1370; a value outside 1 to 3 falls back to 0 and keeps the
    // array index in range.
    setBuildingY(Level_Showing >= 1 && Level_Showing <= 3 ? kReturnHeights[Level_Showing] : 0.0f);
    Level_Showing = 0;
}

float LevelScreen::buildingY() const { return building ? building->getPositionY() : 0.0f; }

// Moving the building directly would leave the room pictures and markers behind, so height changes
// go through here. At y = -770 room 1's picture stands at (512, 390) and its marker at (312, 210).
void LevelScreen::setBuildingY(float y) {
    if (!building) return;
    building->setPositionY(y);
    static constexpr float kPictureHeights[4] = {0.0f, 1160.0f, 1750.0f, 2390.0f};
    for (int room = 1; room <= 3; ++room) {
        if (roomPictures[room]) roomPictures[room]->setPosition(512.0f, y + kPictureHeights[room]);
    }
    // The monkeys of rooms 1 and 2 stand left of the picture's centre, room 3's right of it.
    static constexpr float kMarkerDx[4] = {0.0f, -200.0f, -200.0f, 290.0f};
    // Runs after the pictures have moved, since each marker is placed from its picture's new
    // position.
    for (int room = 1; room <= 3; ++room) {
        if (!characterMarkers[room] || !roomPictures[room]) continue;
        const Vec2 centre = roomPictures[room]->getPosition();
        characterMarkers[room]->setPosition(centre.x + kMarkerDx[room], centre.y - 180.0f);
    }
}

void LevelScreen::setTouchOn() {
    setTouchEnabled(true);
    if (homeMenu) homeMenu->setEnabled(true);
    if (languageMenu) languageMenu->setEnabled(true);
}

// The menus are switched separately from the layer's own touches, so both have to go off together.
void LevelScreen::setTouchOff() {
    setTouchEnabled(false);
    if (homeMenu) homeMenu->setEnabled(false);
    if (languageMenu) languageMenu->setEnabled(false);
}

void LevelScreen::startKeyBack() { setBackKeyEnabled(true); }

void LevelScreen::showFullAd() {
    demoClass::ShowFullScreenAd();
    demoClass::QEVPromotion_ShowMoreButton();
}

namespace {
// `scale` is the resting size the button ends at, after 0.2 s growing by 0.1 and 0.2 s shrinking
// back.
void pulse(Node* button, float scale) {
    button->runAction(Sequence::create(ScaleTo::create(0.2f, scale + 0.1f), ScaleTo::create(0.2f, scale)));
}
} // namespace

void LevelScreen::level_Button_Clocked(MenuItem* item) {
    if (isMultiLanguagePopupOpen || !item) return;
    pressedTag = item->getTag();
    Audio::playEffect("Other button.mp3");
    if (pressedTag == kHomeTag) {
        prefetchTitleScene();
        setTouchOff();
        // Has to come before the scheduleOnce below, or it would cancel the navigation too. It
        // also drops a showFullAd still waiting, which would bring back the more-games button.
        unscheduleAllCallbacks();
        stopAllActions();
        setBackKeyEnabled(false);
        demoClass::QEVPromotion_HideMoreButton();
        pulse(item, item->getScaleX());
        scheduleOnce([this](float) { navigate_To_Home(); }, 1.0f, "navigate_To_Home");
    } else if (pressedTag == kLanguageTag) {
        demoClass::QEVPromotion_HideMoreButton();
        // Its idle breathing is cut short so the press starts from the resting size.
        item->stopAllActions();
        item->setScale(1.0f);
        pulse(item, 1.0f);
        navigate_To_Home();
    }
}

// Relies on pressedTag set by level_Button_Clocked: the home press arrives here 1 s later, the
// language press at once.
void LevelScreen::navigate_To_Home() {
    if (pressedTag == kHomeTag) {
        if (Scene* title = createTitleScene()) replaceSceneWithRoundFade(1.5f, title);
    } else if (pressedTag == kLanguageTag) {
        setTouchOn();
        isMultiLanguagePopupOpen = true;
        languagePopup = LanguageSelection::create();
        if (languagePopup) addChild(languagePopup, 10000);
    }
}

// WhichLevel must already hold the chosen room; outside 1 to 3 no scene change happens.
void LevelScreen::navigate_To_PlayArea() {
    isLevelScreen = false;
    if (WhichLevel < 1 || WhichLevel > 3) return;
    if (Scene* room = createRoomScene(WhichLevel)) replaceSceneWithRoundFade(1.5f, room);
}

// The chooser may already have closed itself, so the pointer is trusted only
// while the popup is still one of our children.
bool LevelScreen::isPopupChild() const {
    const auto& kids = getChildren();
    // Only addresses are compared, so a pointer to a popup that is already gone is never followed.
    return languagePopup && std::find(kids.begin(), kids.end(), static_cast<Node*>(languagePopup)) != kids.end();
}

// An open chooser takes the key first: it closes and the map stays. Otherwise input and timers
// stop before the 1 s fade to the title, so a second press can't start another change.
void LevelScreen::onBackKey() {
    if (isMultiLanguagePopupOpen) {
        isMultiLanguagePopupOpen = false;
        demoClass::QEVPromotion_ShowMoreButton();
        if (isPopupChild()) removeChild(languagePopup, true);
        languagePopup = nullptr;
        return;
    }
    setTouchOff();
    setBackKeyEnabled(false);
    unscheduleAllCallbacks();
    stopAllActions();
    demoClass::QEVPromotion_HideMoreButton();
    Audio::stopAllEffects();
    if (Scene* title = createTitleScene()) replaceSceneWithRoundFade(1.0f, title);
}
