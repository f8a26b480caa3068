// The frame that the three rooms share: the creation sequence, the layers above
// the task (particle overlay, panel, hand, monkey), the background, touch and
// back-key gating, the touch bookkeeping with its one finger per held item,
// and the pieces that every task calls (pick-up, prompt, demonstration, hand
// rule, input pause, hint pops, completion sequence). A room class (Phase1,
// Phase2, Phase3) says only what differs: its number, pictures and flags, and
// its table of tasks.
//
// How a task is added (the study's garbage, task 2 of Phase1, for example), or
// how one replaces another in its place:
//   1. game/rooms/phase1_garbage.h: `class GarbageTask : public Phase1` with the
//      task's constants, members and operations. It overrides its builder
//      (create_SubLevel_Phase2) and the touch branches it plays
//      (taskTouchBegan, taskTouchMoved, taskTouchEnded).
//   2. game/rooms/phase1_garbage.cpp: the builder and the branches (every .cpp
//      under game/ is built; no CMake edit).
//   3. One line in the room's task table (kStudyTasks in phase1.cpp): task 2's
//      entry becomes &RoomFrame::taskScene<GarbageTask>, with its #include above.
//   4. Its pictures (a group under resources/pictures/groups/) and its voice
//      lines (resources/voices/voices.txt), when it brings new ones. A timed
//      voice's seconds are its line's fit there, nowhere else: the game, the
//      voice build and the timed-sound test all read it (SoundAction::create(name),
//      playTaskPrompt(voice)).
//   5. Its tests: tests/game/garbage_test.cpp (a RoomTest: openRoom(1, 2),
//      press, moveTo, lift with finger ids), and the rows that name its class:
//      tests/game/task_layout_test.cpp (the layout rules its pieces must keep, read
//      off its live scene), tall_window_test.cpp (its movable items), and, when a
//      finger picks its items up or its moves have their own words,
//      pick_up_test.cpp and one_voice_test.cpp.
//   6. tests/player/tasks.py: the one player's function for it and a line of
//      SIGNS naming a picture only it shows (the headless, window and web runs
//      then play it), and its line in tests/player/task_details.py (its
//      demonstration, wrong moves, praise).
//   7. resources/screens/first_visits.txt written anew (WF_WRITE_FIRST_VISITS=1,
//      tests/README.md): what its room looks up on a first visit.
// No number of the task is written twice: its places and timings live in its own
// .cpp, and the tests and tools above read them from its scene or its files.
// A replaced task keeps its slot's tap area on the map (levelTapAreas) and the
// map's look of its room; the map's files change only when that look does. A
// fifth task slot or a fourth room is game/rooms/building.h and every table.
// The frame already does for every task: the first task's missing Prev and the
// last one's missing Next, the task's flag cleared at build, the touch gates,
// which finger owns a held item. A builder calls playTaskPrompt and
// demonstrate for its prompt and its hand, and pickUp, handRule, pauseInput,
// hintPop and runCompletion from its branches.
//
// Split by concern: room_frame.cpp (creation, background, gating, back key,
// touch bookkeeping), room_frame_monkey.cpp (idle, random look, completion),
// room_frame_conventions.cpp (pick-up, prompt, demonstration, hand rule, input
// pause, hint pops, first/last task buttons), praise_voices.cpp (the praise and
// hint voices).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "game/app/screen_layer.h"
#include "game/rooms/building.h"

namespace wf {
class Action;
class Node;
class RenderTexture;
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

    // The creation sequence; false when the engine layer, the particle overlay
    // or the panel cannot be made (the room is not built without them).
    bool init() override;

    // The task being played: Sub_Level 1 to 3, any other value is task 4. The
    // room's table, the builder and the background all go by this number.
    static int currentTask();

    // --- what differs between the rooms ----------------------------------------
    virtual int roomNumber() const = 0;            // WhichLevel of the room, 1 to 3
    virtual const char* analyticsName() const = 0; // "Wumblefold_PhaseN"
    // The background picture of `task` (tall phone: the "_I5" one); "" for none.
    virtual std::string backgroundFile(int task, bool tallPhone) const = 0;
    // The room's completion flags, elements 1 to 4.
    virtual bool* completionFlags() const = 0;

    // --- the room's table of tasks ----------------------------------------------
    // One entry per task 1 to 4: the scene of that task's class, or nullptr for a
    // task not built yet (the room then opens with its frame only).
    using TaskScene = wf::Scene* (*)();
    template <class Task>
    static wf::Scene* taskScene();
    // The scene of the current task from `tasks`, or of the bare `Room`.
    template <class Room>
    static wf::Scene* roomScene(const TaskScene (&tasks)[kTasksPerRoom]);

    // --- the four task builders ---------------------------------------------------
    // The task's class overrides the one of its number. The frame calls it after
    // the first/last task's button rule and the task's flag cleared.
    virtual void create_SubLevel_Phase1() { taskNotBuilt(1); }
    virtual void create_SubLevel_Phase2() { taskNotBuilt(2); }
    virtual void create_SubLevel_Phase3() { taskNotBuilt(3); }
    virtual void create_SubLevel_Phase4() { taskNotBuilt(4); }
    // The task's touch branches; touchPoint already holds the touch, of the
    // owning finger while an item is held.
    virtual void taskTouchBegan() {}
    virtual void taskTouchMoved() {}
    virtual void taskTouchEnded() {}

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

    // --- conventions the task builders and branches share ------------------------
    // The task's spoken prompt `voice` (a SoundAction of its fit in voices.txt) 1 s
    // after the build, as the room's opening prompt, and "ENTRY SOUND.mp3" (1.77 s)
    // after `entryDelay`; voice may be null.
    void playTaskPrompt(const char* voice, float entryDelay = 1.0f);
    // Runs `prompts` (a sequence of the room's opening voices) on the room, as
    // its opening prompts: a voice that the child's own move starts cancels them.
    void runOpeningPrompts(wf::Action* prompts);
    // Stops the opening prompts, the one speaking and those still to come: the room
    // never speaks two prompts at once, and the child's move has the word now.
    // Every voice a move starts calls it (the praise, the hint, a task's own).
    void cancelOpeningPrompts();
    // The hand shows after `showDelay` and moves from `from` to `to` in 1 s, over and over.
    void demonstrate(wf::Vec2 from, wf::Vec2 to, float showDelay = 1.5f);
    // A canvas of width x height design units centred on `centre` (a point of the
    // room), added to the room at `z`. Nodes of the room drawn into it land where
    // they lie in the room; the view squeeze and the tall phone's shift apply
    // once, when the canvas is shown, as they do to every other child.
    wf::RenderTexture* addCanvas(int width, int height, wf::Vec2 centre, int z);
    // Nodes that a snapshot for sharing leaves out besides the hand and the
    // panel's buttons (the bedroom's arrow over the bed); none by default.
    virtual std::vector<wf::Node*> snapshotHiddenNodes() { return {}; }
    // Which of items 1 to `count` a touch at touchPoint takes (0: none). Of those
    // `takes(k)` allows whose box holds the point, the one drawn on top whose picture
    // is not clear there; when every such picture is clear at the point or cannot
    // tell, the one drawn on top. Tilted items have large boxes, and where items
    // overlap the child means the one it sees under the finger. The item taken
    // leaves its hint pop at once, at its own scale.
    int itemUnderTouch(int count, const std::function<wf::Sprite*(int)>& item, const std::function<bool(int)>& takes);
    // True when nothing moves `item` but a hint pop: it lies where the child sees it
    // (an item flying home or sliding into a slot is on its way, and waits).
    static bool liesStill(const wf::Node* item);
    // Pick-up: hand hidden, selectedItem = index, the item raised to z-order 10,
    // the tap sound. The finger of this touch owns the item from now on (as it
    // does for a branch that sets selectedItem itself, such as a tool's).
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
    // voice if it plays here (right after the burst is asked for), and the panel's
    // way on. It runs once per task: later calls do nothing.
    void runCompletion(int task, float particleDelay = 0.0f, const char* voice = nullptr);
    bool completionRan() const { return completionRan_; }

    // One hint-pop tick over items 1 to `count`. `draw` gives a random index
    // 1..count, `item(k)` the node of item k, `stillToDo(k)` whether it waits to
    // be done. With doneCount >= count it runs `complete` instead. A draw that
    // hits a finished item is drawn again while doneCount < redrawBelow (by
    // default count - 1: while two or more are left); otherwise the tick passes.
    struct HintItems {
        int count = 0;
        int redrawBelow = -1; // -1: count - 1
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
    // Stops the hint pop running on `item`, if one is, and puts back the scale it
    // popped about.
    static void endPop(wf::Node* item);

    // --- engine handlers ------------------------------------------------------------
    // A held item belongs to the finger that picked it up: while selectedItem is
    // not 0, other fingers (a resting one, a palm) reach no branch at all, and
    // the owner's lift or cancel ends the hold.
    void onTouchesBegan(const wf::Touches& touches) override;
    void onTouchesMoved(const wf::Touches& touches) override;
    void onTouchesEnded(const wf::Touches& touches) override;
    void onBackKey() override;
    // The finger that holds the current item (-1: none).
    int owningFinger() const { return selectedItem != 0 ? owningFinger_ : -1; }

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

private:
    // A task not built yet: a log line; the frame stays as built.
    void taskNotBuilt(int task);
    void createBackground();
    void createHand();
    void createMonkey();
    void buildTask();
    // The touch of `touches` that this event is about: the owner's while an item
    // is held (nullptr when the owner is not in the set), else the first.
    const wf::Touch* takeTouch(const wf::Touches& touches);
    // After a branch took an item: the handled finger owns it.
    void claimHeldItem();
    int owningFinger_ = -1;
    int handledFinger_ = -1;
    bool completionRan_ = false;
};

template <class Task>
wf::Scene* RoomFrame::taskScene() {
    wf::Scene* scene = wf::Scene::create();
    Task* layer = wf::createAutoreleased<Task>();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

template <class Room>
wf::Scene* RoomFrame::roomScene(const TaskScene (&tasks)[kTasksPerRoom]) {
    const TaskScene task = tasks[currentTask() - 1];
    return task ? task() : taskScene<Room>();
}
