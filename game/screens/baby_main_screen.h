// The title screen: the monkey in its room, the game's title in the current
// language, the music and voice switches, the play button and the language
// chooser button. Its buttons are plain sprites hit-tested by the screen's own
// touch handler (not menus); the monkey's behaviour lives in title_monkey.cpp.
#pragma once

#include <string>

#include "game/app/screen_layer.h"

namespace wf {
class Scene;
class Sprite;
class Label;
class SkeletonAnimation;
} // namespace wf
class ParticleSetup;
class LanguageSelection;

class Baby_Main_Screen : public ScreenLayer {
public:
    // Layer factory: the built screen, autoreleased; nullptr only if the engine layer cannot be initialised.
    static Baby_Main_Screen* create();
    // A new scene holding a new title screen.
    static wf::Scene* scene();
    // The whole set-up: clears the completion flags, starts the music, builds the
    // room, monkey, buttons and title, and gates touches (2 s) and the back key (2 s).
    bool init() override;
    const char* kindName() const override { return "Baby_Main_Screen"; }

    // The title picture of a language index ("Baby_French.png" for 19), or "" for
    // the 44 languages that get three text lines instead.
    static std::string titlePictureFor(int languageId);

    void btn_all();           // buttons and their bases, with their entrances
    void multi_lang();        // the title: a picture, or three shaped labels
    void setTouch();          // touches on
    void title_Reset();       // the title may be tapped again
    void showHome_Popup();    // tells the host the title shows; the chooser counts as closed
    void EnabledKeyBack();    // back key on (and the host's more-games button if no chooser)
    void starBg_Sound();      // title music up to volume 1 when music is on
    void btn_ideal_effect();  // every 3 s: the buttons rock
    void title_ideal();       // every 2 s: the English title pulses, hops and sways (7 s runs overlap)
    void Other_title_ideal(); // the same for another language's title picture
    void navigate_To_Level(); // to the room map through a 1.5 s round fade

    // The monkey (title_monkey.cpp).
    void Char_Monkey_img_Animation(); // every 5 s: a random animation while monkeyReady
    void Char_Tap_Anim();             // a tap on the monkey: one of four tap animations, at once
    void Char_Idle_Anim();            // back to the idle pose; random animations may start again

    void onTouchesBegan(const wf::Touches& touches) override;
    void onTouchesMoved(const wf::Touches& touches) override;
    void onTouchesEnded(const wf::Touches& touches) override;
    void onBackKey() override;

    bool titleTapReady = false;
    LanguageSelection* languagePopup = nullptr;
    ParticleSetup* particles = nullptr;
    wf::Sprite* background = nullptr;
    wf::Sprite* stool = nullptr;
    wf::Sprite* table = nullptr;
    wf::Sprite* titleSprite = nullptr;
    wf::Sprite* voiceButton = nullptr;
    wf::Sprite* languageButton = nullptr;
    wf::Sprite* soundButton = nullptr;
    wf::Sprite* playButton = nullptr;
    wf::Sprite* soundBase = nullptr;
    wf::Sprite* soundShadow = nullptr;
    wf::Sprite* playBase = nullptr;
    wf::Sprite* playShadow = nullptr;
    wf::Vec2 touchPoint;
    wf::Sprite* languageTitleSprite = nullptr;
    wf::Label* titleLine1 = nullptr;
    wf::Label* titleLine2 = nullptr;
    wf::Label* titleLine3 = nullptr;
    wf::Layer* titleLabels = nullptr;
    bool monkeyReady = true;
    wf::SkeletonAnimation* monkey = nullptr;
    wf::SkeletonAnimation* monkeyShadow = nullptr;

private:
    void buildMonkey();
    // Touches off now and back on after `seconds`.
    void pauseTouches(float seconds);
    // The press feedback: the button drops to scale 0 and grows back in 0.8 s.
    void popButton(wf::Sprite* button);
    // The title's bounce on a tap, run on `target` (picture or label layer).
    void bounceTitle(wf::Node* target, bool resetPlace);
    bool isPopupChild() const;
    int idleTimerCount_ = 0;
};
