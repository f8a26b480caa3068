// The application object: start-up (analytics tracker, screen classes, design
// size, language, first-run flag, frame interval, splash), pause and resume.
#pragma once

#include "engine/scene/application.h"

class GameApp : public wf::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Sets isIphone, isIphone5 and I5_Width for a window of W x H pixels.
void classifyScreen(int widthPixels, int heightPixels);
