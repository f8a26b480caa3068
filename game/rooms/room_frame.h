// The frame that the three rooms share: the creation sequence, the layers above
// the task (particle overlay, panel, hand, monkey), the background, touch and
// back-key gating, the touch bookkeeping, and the pieces that every task calls
// (pick-up, hand rule, input pause, hint pops, completion sequence). A room
// class says only what differs (its number, pictures, flags) and builds its
// four tasks.
//
// Split by concern: room_frame.cpp (creation, background, gating, back key,
// touch bookkeeping), room_frame_monkey.cpp (idle, random look, completion),
// room_frame_conventions.cpp (pick-up, hand rule, input pause, hint pops,
// first/last task buttons), praise_voices.cpp (the praise and hint voices).
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "game/app/screen_layer.h"

namespace wf {
class Node;
class Sprite;
class SkeletonAnimation;
} // namespace wf
class ParticleSetup;
class SettingPanal;

class RoomFrame : public ScreenLayer {
public:
    // Z-orders of the room layer's children.
    static constexpr int kTaskZ = 0;
    static constexpr int kHeldZ = 10;
    static constexpr int kOverlayZ = 10000;
    static constexpr int kPanelZ = 1000000;
    // Input gates after the room is built, and after a failed release (seconds).
    static constexpr float kTouchOnDelay = 2.0f;
    static constexpr float kBackKeyDelay = 1.5f;
    static constexpr float kFailedReleasePause = 0.5f;

    // The creation sequence; false when the engine layer cannot be initialised.
    bool init() override;

    // --- what differs between the rooms ----------------------------------------
    virtual int roomNumber() const = 0;            // WhichLevel of the room, 1 to 3
    virtual const char* analyticsName() const = 0; // "Wumblefold_PhaseN"
    // The background picture of `task` (tall phone: the "_I5" one); "" for none.
    virtual std::string backgroundFile(int task, bool tallPhone) const = 0;
    // The room's completion flags, elements 1 to 4.
    virtual bool* completionFlags() const = 0;

    // --- the four task builders ---------------------------------------------------
    virtual void create_SubLevel_Phase1() = 0;
    virtual void create_SubLevel_Phase2() = 0;
    virtual void create_SubLevel_Phase3() = 0;
    virtual void create_SubLevel_Phase4() = 0;
    // The current task's touch branches (touchPoint already holds the touch).
    virtual void taskTouchBegan() = 0;
    virtual void taskTouchMoved() = 0;
    virtual void taskTouchEnded() = 0;

    // --- gating -------------------------------------------------------------------
    void setTouchOn();
    void setTouchOff();
    void startKeyBack();

    // --- the monkey ---------------------------------------------------------------
    // Idle pose: monkeyIdle true, setup pose, "Idle" once on track 1 (and the shadow).
    void char_Idle_Anim();
    // Every 6 s: when idle, one random look (Down, Right, Up, Left) queued, idle again 2 s later.
    void char_Random_Anim();

    // --- praise and hint voices (praise_voices.cpp) -------------------------------
    // Counts the right move; the 1st, 3rd, 5th ... cut other effects off and praise.
    void appreciation_Vocal();
    // A wrong release: cuts other effects off and plays one hint voice.
    void wrong_Appreciation_Vocal();

    // --- conventions the task branches share ------------------------------------
    // Pick-up: hand hidden, selectedItem = index, the item raised to z-order 10, the tap sound.
    void pickUp(wf::Node* item, int index);
    // Hand rule on a failed release: the demonstration comes back while doneCount
    // is below `threshold` (1 for most tasks); otherwise it is parked for good.
    void handRule(int threshold = 1);
    // Touch off now, on again after `seconds`.
    void pauseInput(float seconds = kFailedReleasePause);
    // First and last task of a room: the panel's Prev or Next menu invisible at scale 0.
    void hidePrevButton();
    void hideNextButton();
    // The completion sequence of task `task` (1 to 4): the monkey's cheer, the
    // flag, the celebration burst after `particleDelay`, the task's completion
    // voice if it plays here (right after the burst is asked for), and the panel's way on.
    void runCompletion(int task, float particleDelay = 0.0f, const char* voice = nullptr);

    // One hint-pop tick over items 1 to N. `draw` gives a random index 1..N,
    // `item(k)` the node of item k, `stillToDo(k)` whether it waits to be done.
    // With doneCount >= N it runs `complete` instead (the completion sequence).
    struct HintItems {
        int count = 0;
        std::function<int()> draw;
        std::function<wf::Node*(int)> item;
        std::function<bool(int)> stillToDo;
        std::function<void()> complete;
    };
    void hintPop(const HintItems& items);
    // A task's random-effect operation `name`: every 3 s, the first after 3 s.
    void scheduleHintPops(const std::string& name, std::function<void()> tick);
    // After the task's last item: the ticks stop, and one more comes 1 s later
    // (it finds the task done and runs the completion sequence).
    void finishHintPops(const std::string& name, std::function<void()> tick);
    // A scale pop of 0.1 s out and 0.1 s back, about the scale the item has now.
    static void pop(wf::Node* item);

    // --- engine handlers ------------------------------------------------------------
    void onTouchesBegan(const wf::Touches& touches) override;
    void onTouchesMoved(const wf::Touches& touches) override;
    void onTouchesEnded(const wf::Touches& touches) override;
    void onBackKey() override;

    // --- frame members, every one starting at zero, false or null -----------
    ParticleSetup* particleLayer = nullptr;
    SettingPanal* panel = nullptr;
    wf::Sprite* background = nullptr;
    wf::Vec2 touchPoint;
    int praiseCount = 0;
    wf::Vec2 touchStartPoint;
    wf::Sprite* hand = nullptr;
    wf::SkeletonAnimation* monkey = nullptr;
    wf::SkeletonAnimation* monkeyShadow = nullptr;
    bool monkeyIdle = false;
    int itemCount = 0;
    int selectedItem = 0;
    int doneCount = 0;

protected:
    // A task whose builder is not written yet: the first/last task's button rule,
    // its flag cleared, and a log line; the frame stays as built.
    void taskNotBuilt(int task);

private:
    void createBackground();
    void createHand();
    void createMonkey();
    void buildTask();
    // The first touch of the set, in this layer's coordinates, into touchPoint.
    bool takeTouch(const wf::Touches& touches);
};
