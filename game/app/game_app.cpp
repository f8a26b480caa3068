// Start-up of the game, the screen classes, and what happens when the app goes
// to the background and comes back.

#include "game/app/game_app.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/game_state_command.h"
#include "game/app/globals.h"
#include "game/app/language.h"
#include "game/bridge/demo_class.h"
#include "game/bridge/google_analytics.h"
#include "game/bridge/host_bridge.h"
#include "game/bridge/host_callbacks.h"
#include "game/screens/first_visits.h"
#include "game/screens/scene_changes.h"

#ifndef WF_ANALYTICS_TRACKING_ID
#define WF_ANALYTICS_TRACKING_ID "UA-00000000-0"
#endif

// Resets all three globals first, so a second call leaves nothing of an earlier shape. The sizes
// are matched exactly, and a square window takes the portrait path because w > h is false.
void classifyScreen(int w, int h) {
    isIphone = false;
    isIphone5 = false;
    I5_Width = 0;
    auto is = [&](int ww, int hh) { return w == ww && h == hh; };
    if (w > h) {
        if (is(480, 320) || is(960, 640)) {
            isIphone = true;
        } else if (is(568, 320) || is(1136, 640) || is(1334, 750) || is(2208, 1242)) {
            isIphone5 = true;
            I5_Width = 44;
        }
        // A landscape size outside both lists leaves both flags false; the size limits below apply
        // to portrait only.
        return;
    }
    if (is(320, 480) || is(640, 960)) {
        isIphone = true;
    } else if (is(320, 568) || is(640, 1136) || is(750, 1334) || is(1242, 2208)) {
        isIphone5 = true; // the inset is only for landscape
    } else if (w != 1536 && h != 2048 && w <= 1000 && h <= 1000) {
        isIphone = true;
    }
}

bool GameApp::applicationDidFinishLaunching() {
    registerHostCallbacks();
    registerGameStateCommand();

    GoogleAnalytics::setTrackerWithTrackingId(WF_ANALYTICS_TRACKING_ID);

    wf::Director* director = wf::Director::getInstance();
    wf::Size frame = director->getFrameSize();
    // Must run before expectFirstVisits, whose lists depend on the window's shape. It gets the
    // frame size in pixels, not the design size set further down.
    classifyScreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
    expectFirstVisits(); // the lists for this shape's pictures

    My_ScreenSize = wf::Size(1024.0f, 768.0f);
    director->setDesignResolutionSize(1024.0f, 768.0f);

    // The index is stored in the global first, then the same value is passed on to demoClass.
    LanguageID = currentLanguageIndex();
    demoClass::My_LanguageCodeIs(LanguageID);

    wf::Settings::setBool("FirstTimeRun", true);
    wf::Settings::flush();

    director->setAnimationInterval(1.0 / 60.0);

    wf::Scene* splash = createSplashScene();
    if (!splash) {
        wf::log("The splash scene could not be built");
        // Start-up still reports success here, though no scene has been run.
        return true;
    }
    director->runWithScene(splash);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    wf::Director::getInstance()->pause();
    // The tune keeps its place; it only goes quiet until the app comes back.
    wf::Audio::setBackgroundMusicVolume(0.0f);
    // Only the volumes are changed; the music and effects switches keep their values, and the
    // return to the foreground reads them.
    wf::Audio::setEffectsVolume(0.0f);
}

void GameApp::applicationWillEnterForeground() {
    wf::Director::getInstance()->resume();
    wf::Audio::resumeBackgroundMusic();
    // With the switch off, the volume stays at the 0 set on entering the background, so the
    // resumed tune is not heard.
    if (music == 1) wf::Audio::setBackgroundMusicVolume(1.0f);
    if (effects == 1) wf::Audio::setEffectsVolume(1.0f);
}
