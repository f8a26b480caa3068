// The director's inner state, shared by director.cpp (frame, scenes, sizes)
// and touch_dispatch.cpp (input). Not part of the engine's interface.
#pragma once

#include <map>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scheduler.h"

namespace wf {

struct Director::Impl {
    enum class InputKind { Began, Moved, Ended, Cancelled, BackKey };
    struct QueuedInput {
        InputKind kind;
        Touches touches;
    };

    Size designSize{1024.0f, 768.0f};
    Size frameSize{1024.0f, 768.0f};
    Rect pictureArea{0.0f, 0.0f, 1024.0f, 768.0f};
    double animationInterval = 1.0 / 60.0;
    double totalTime = 0.0;
    uint64_t totalFrames = 0;
    bool paused = false;

    Scene* running = nullptr; // retained
    Scene* pending = nullptr; // retained
    Node* notificationNode = nullptr;
    Renderer* renderer = nullptr;

    Scheduler scheduler;
    ActionManager actionManager;

    std::vector<QueuedInput> queue;
    std::vector<QueuedInput> draining; // reused every frame
    // Touches a menu took at their start, by touch id; a null menu = the menu
    // was switched off mid-gesture and the touch goes nowhere any more.
    std::map<int, RefPtr<Menu>> claimedTouches;

    enum class Phase { Moved, Ended, Cancelled };
    void dispatchLater(const Touches& touches, Phase phase);
    void applyPendingScene();
    void dispatchQueuedInput(Director& director);
    bool inTransition() const;
};

} // namespace wf
