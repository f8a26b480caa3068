// The room map: a tall cut-away building, three storeys high, that the player
// scrolls with a finger. Each storey shows one room in the look its completion
// flags give it, with a small monkey; a tap on a spot of a room opens the task
// that belongs to that spot.
//
// Split by concern: level_screen.cpp (set-up, entry, buttons, back key),
// level_screen_layout.cpp (the building and the three room views),
// level_screen_touch.cpp (dragging and the tap areas), level_screen_hints.cpp
// (the task hints and the monkeys).
#pragma once

#include <vector>

#include "game/app/screen_layer.h"

namespace wf {
class Scene;
class Sprite;
class Menu;
class MenuItem;
class MenuItemSprite;
class LayerColor;
class ParticleSystem;
class SkeletonAnimation;
} // namespace wf
class ParticleSetup;
class LanguageSelection;

// One tap area of a room: a rectangle relative to the centre of the room's picture.
struct LevelTapArea {
    int room;      // 1 to 3
    wf::Rect rect; // left, bottom, width, height, relative to the picture's centre
    int task;      // Sub_Level it chooses
};

// Every tap area in the order they are tried (room by room, first hit wins).
const std::vector<LevelTapArea>& levelTapAreas();
// The task of room `room` for a point `offset` from the centre of its picture; 0 for none.
int levelTaskAt(int room, wf::Vec2 offset);

class LevelScreen : public ScreenLayer {
public:
    static constexpr float kBuildingTop = -770.0f;     // room 1 fills the window
    static constexpr float kBuildingBottom = -2000.0f; // room 3 whole, its roof above: every task on screen
    static constexpr float kSkyY = -2373.0f;           // the sky over the roof, where the descent from the title starts
    static constexpr float kTapSlop = 15.0f;           // longest finger travel that still counts as a tap
    static constexpr float kNearMiss = 30.0f; // how far off a room's thing a tap still takes it, in window units
    static constexpr int kHomeTag = 6;
    static constexpr int kLanguageTag = 7;

    // Layer factory: the built screen, autoreleased; nullptr only if the engine layer cannot be initialised.
    static LevelScreen* create();
    // A new scene holding a new room map.
    static wf::Scene* scene();
    // Builds the building and rooms, starts the music and timers, and either
    // descends from the sky (from the title) or returns to the room last chosen.
    bool init() override;
    const char* kindName() const override { return "LevelScreen"; }

    // The building's height on the screen (its y); the room pictures and markers follow it.
    float buildingY() const;
    void setBuildingY(float y);

    void setTouchOn();                             // touches of the layer and its button menus on
    void setTouchOff();                            // ... off
    void startKeyBack();                           // back key on
    void showFullAd();                             // the host's full-screen advertisement, then its more-games button
    void level_Button_Clocked(wf::MenuItem* item); // home (tag 6) and language (tag 7)
    void navigate_To_Home();                       // acts on pressedTag: title through a round fade, or the chooser
    void navigate_To_PlayArea();                   // the room WhichLevel through a 1.5 s round fade

    void char_Random_Anim(); // every 3 s while charactersReady: every monkey looks about
    void char_Idle_Anim();
    void char_Tap1_Anim(int room);
    void char_Tap2_Anim(int room);
    void level1_Objects_Effect(); // task hints: a random unfinished task's objects pulse and sparkle
    void level2_Objects_Effect();
    void level3_Objects_Effect();

    // What a tap at `p` (layer coordinates) takes: the room whose picture holds it (0: none),
    // and in it the monkey or the task the tap opens (0: nothing). Acts on nothing.
    struct Spot {
        int room = 0;
        int task = 0;
        bool monkey = false;
    };
    Spot spotAt(wf::Vec2 p) const;

    void onTouchesBegan(const wf::Touches& touches) override;
    void onTouchesMoved(const wf::Touches& touches) override;
    void onTouchesEnded(const wf::Touches& touches) override;
    void onBackKey() override;

    wf::Vec2 touchPoint;
    int dragOffset = 0;
    LanguageSelection* languagePopup = nullptr;
    ParticleSetup* particles = nullptr;
    wf::MenuItemSprite* homeItem = nullptr;
    wf::MenuItemSprite* languageItem = nullptr;
    wf::Menu* homeMenu = nullptr;
    wf::Menu* languageMenu = nullptr;
    int pressedTag = 0;
    wf::Vec2 touchStart;
    // Rooms are numbered 1 to 3; element 0 stays empty.
    wf::Sprite* roomPictures[4] = {};
    wf::Sprite* roomFrames[4] = {};
    wf::Layer* building = nullptr; // 1024 x 3080, holding a faint black fill
    wf::ParticleSystem* skyParticles = nullptr;
    wf::Sprite* clouds[6] = {};
    wf::Sprite* trees[4] = {};
    wf::Sprite* lowerPath = nullptr;
    wf::Sprite* upperPath = nullptr;
    wf::Layer* roomViews[4] = {};
    wf::SkeletonAnimation* characters[4] = {};
    wf::SkeletonAnimation* characterShadows[4] = {};
    wf::Sprite* characterMarkers[4] = {};
    bool charactersReady = true;
    wf::ParticleSystem* sparkles[4][7] = {};

private:
    // What a task hint pulses, with the scale each object rests at.
    struct HintObject {
        wf::Node* node;
        float scaleX, scaleY;
    };
    std::vector<HintObject> hintObjects_[4][5];
    // The pictures of a room's things with the task a tap on or near one opens where no tap
    // area reaches: every hint object, and the room's decorations with the task beside them.
    struct TapObject {
        wf::Node* node;
        int task;
    };
    std::vector<TapObject> tapObjects_[4];

    // level_screen_layout.cpp
    void buildBuilding();
    void buildRoomViews();
    void buildRoom1(wf::Layer* view);
    void buildRoom2(wf::Layer* view);
    void buildRoom3(wf::Layer* view);
    void buildMonkey(int room, wf::Layer* view);
    void buildSparkles(int room, wf::Layer* view);
    void buildButtons();
    void startClouds();
    // A sprite added to `parent`, remembered as a hint object of (room, task) when task > 0.
    wf::Sprite* addObject(wf::Node* parent, const char* file, float x, float y, int z, int room, int task);
    void addHint(int room, int task, wf::Node* node);
    void addTapObject(int room, int task, wf::Node* node);

    // level_screen.cpp
    void enterMap();
    bool isPopupChild() const;

    // level_screen_touch.cpp
    bool chooseAt(wf::Vec2 p);
    // True when `p` (layer coordinates) is on the room's monkey as it is drawn now.
    bool monkeyAt(int room, wf::Vec2 p) const;
    // The task of the room's thing drawn on top at `p` where its picture shows; 0 for none.
    int thingTaskAt(int room, wf::Vec2 p) const;
    // The task of the room's thing nearest to `p` within a near miss; 0 for none.
    int nearThingTaskAt(int room, wf::Vec2 p) const;
    void choose(int room, int task);

    // level_screen_hints.cpp
    void objectsEffect(int room, const bool* finished, float pulse, const char* timerKey);
    void charTap(int room, const char* animation, const char* sound);
};
