// The application object that a host starts: the game derives from it.
#pragma once

namespace wf {

class Application {
public:
    virtual ~Application() = default;
    // Called once when the rendering surface exists. Returns true to go on.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The application the host started (null before).
    static Application* getInstance();
    static void setInstance(Application* app);
};

} // namespace wf
