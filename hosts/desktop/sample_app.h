// The engine's sample scene (--sample): a few pictures running actions, a
// menu button and a touch that moves a star, to try the engine on its own.
#pragma once

#include "engine/scene/application.h"

class SampleApp : public wf::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
