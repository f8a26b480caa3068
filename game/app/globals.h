// The game's process-wide state: what must survive a scene change. Screens
// never hold references to each other; they read and write these by name.
// All are plain values used on the engine thread only.
#pragma once

#include "engine/base/geometry.h"

// Current room: 1 study, 2 living room, 3 bedroom.
extern int WhichLevel;
// Current task within the room, 1 to 4.
extern int Sub_Level;
// Completion flag of each task of a room, elements 1 to 4 (0 and 5..9 unused).
extern bool Level1_Sub_Level_Finished[10];
extern bool Level2_Sub_Level_Finished[10];
extern bool Level3_Sub_Level_Finished[10];
// Room chosen on the room map (1 to 3); 0 while the map waits for a tap.
extern int Level_Showing;
// The title screen has been entered since the room map was last built.
extern bool isMainScreen;
// The room map is (or was last) the running screen and no room was opened from it.
extern bool isLevelScreen;
extern bool isMultiLanguagePopupOpen;
// Background-music switch and sound-effect/voice switch: 1 on, 0 off.
extern int music;
extern int effects;
// Language index (0 to 54, see language.h).
extern int LanguageID;
// Screen classes, fixed at start-up.
extern bool isIphone;
extern bool isIphone5;
extern int I5_Width;
// Design size used by the placement rule: 1024 x 768 after start-up.
extern wf::Size My_ScreenSize;
// Vertical view size in percent; the sign chooses the fixed edge (top when >= 0).
extern float ScalePixels;
// A new ScalePixels waits to be animated by the next screen that sees it.
extern bool IsScaleWithAnimation;

// Back to the initial values (tests start every case from a fresh process state).
void resetGameGlobals();
