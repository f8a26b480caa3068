// The one definition of each process-wide game value, with its initial value.

#include "game/app/globals.h"

#include <algorithm>
#include <iterator>

int WhichLevel = 0;
int Sub_Level = 0;
bool Level1_Sub_Level_Finished[10] = {};
bool Level2_Sub_Level_Finished[10] = {};
bool Level3_Sub_Level_Finished[10] = {};
int Level_Showing = 0;
bool isMainScreen = false;
bool isLevelScreen = false;
bool isMultiLanguagePopupOpen = false;
int music = 1;
int effects = 1;
// Index 10 is "de" in the language list; start-up overwrites it with the result of
// currentLanguageIndex.
int LanguageID = 10;
bool isIphone = false;
bool isIphone5 = false;
int I5_Width = 0;
// Zero until start-up sets 1024 x 768; the placement rule treats a zero size as that design size.
wf::Size My_ScreenSize{0.0f, 0.0f};
// 100 gives a vertical scale of 1, with the top edge fixed.
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;

// Repeats the initial values above, so a changed default or a new global must be entered in both
// places. Stored settings are not touched.
void resetGameGlobals() {
    WhichLevel = 0;
    Sub_Level = 0;
    std::fill(std::begin(Level1_Sub_Level_Finished), std::end(Level1_Sub_Level_Finished), false);
    std::fill(std::begin(Level2_Sub_Level_Finished), std::end(Level2_Sub_Level_Finished), false);
    std::fill(std::begin(Level3_Sub_Level_Finished), std::end(Level3_Sub_Level_Finished), false);
    Level_Showing = 0;
    isMainScreen = false;
    isLevelScreen = false;
    isMultiLanguagePopupOpen = false;
    music = 1;
    effects = 1;
    LanguageID = 10;
    isIphone = false;
    isIphone5 = false;
    I5_Width = 0;
    My_ScreenSize = wf::Size(0.0f, 0.0f);
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
}
