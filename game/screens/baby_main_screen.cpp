// The title screen: set-up, buttons, title text, touches and the back key.
// The monkey's animations are in title_monkey.cpp.
#include "game/screens/baby_main_screen.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/text/label.h"
#include "engine/skeleton/skeleton.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/bridge/demo_class.h"
#include "game/bridge/google_analytics.h"
#include "game/effects/multi_language.h"
#include "game/effects/particle_setup.h"
#include "game/effects/sound_action.h"
#include "game/screens/language_selection.h"
#include "game/screens/scene_changes.h"

using namespace wf;

namespace {

// The start lies at y 1000, above the 768-high design, so a picture title drops in from over the
// top edge. It is used unplaced, while the landing point goes through designPoint as the literal
// (512, 616) in multi_lang and bounceTitle. kTitleHome itself only feeds the label layer's anchor,
// so a move of the title must change all three places.
const Vec2 kTitleStart{529.0f, 1000.0f};
const Vec2 kTitleHome{512.0f, 616.0f};
constexpr float kLabelFontSize = 70.0f;
constexpr float kLabelMaxWidth = 650.0f;

// One line of the text title: the key is looked up for the current language, and the position is
// the label's place inside the titleLabels layer.
struct TitleLine {
    const char* key;
    Vec2 position;
    Color3B colour;
};
const TitleLine kTitleLines[3] = {
    {"Wumble Nook", {534.0f, 695.0f}, {180, 107, 228}},
    {"Folded And", {525.0f, 616.0f}, {255, 92, 86}},
    {"Tidy Up", {546.0f, 540.0f}, {156, 82, 53}},
};

// A label in the title font, shrunk by whole sizes until it fits the title's width.
Label* makeTitleLine(const TitleLine& line) {
    // The same white rim and dark outline as the title pictures, so every language's
    // title reads as one piece of the screen; the rings count in the width that must fit.
    Label* label = Label::createOutlined(QevMultiLanguageString(line.key), "Arial", kLabelFontSize, line.colour,
                                         {{Color4B{255, 255, 255, 255}, 4}, {Color4B{74, 44, 29, 255}, 7}});
    // A null label is passed on: multi_lang skips that line, and hits treats a null node as not
    // touched.
    if (!label) return nullptr;
    float size = kLabelFontSize;
    while (label->getContentSize().width > kLabelMaxWidth && size > 1.0f) {
        size -= 1.0f;
        label->setFontSize(size);
    }
    label->setPosition(line.position);
    return label;
}

// The point must be in the coordinates of the node's parent, because that is the space of its
// bounding box. The null test matters because multi_lang fills only the title members of the
// branch it takes.
bool hits(Node* node, const Vec2& p) { return node && node->getBoundingBox().containsPoint(p); }

} // namespace

Baby_Main_Screen* Baby_Main_Screen::create() { return createAutoreleased<Baby_Main_Screen>(); }

Scene* Baby_Main_Screen::scene() { return Scene::createWith<Baby_Main_Screen>(); }

// An id outside these cases takes the default, which multi_lang reads as "no picture" and answers
// with text labels. A new picture language needs only a case here.
std::string Baby_Main_Screen::titlePictureFor(int languageId) {
    switch (languageId) {
    case 13: return "Baby_title.png";
    case 54: return "Baby_Chinese(Simplified).png";
    case 19: return "Baby_French.png";
    case 10: return "Baby_German.png";
    case 15: return "Baby_Spanish.png";
    case 34: return "Baby_Dutch.png";
    case 41: return "Baby_Russian.png";
    case 29: return "Baby_Korean.png";
    case 26: return "Baby_Japanese.png";
    case 2: return "Baby_Arabic.png";
    case 21: return "Baby_Hindi.png";
    default: return "";
    }
}

bool Baby_Main_Screen::init() {
    if (!ScreenLayer::init()) return false;

    monkeyReady = true;
    isMainScreen = true;
    particles = ParticleSetup::create();
    if (particles) addChild(particles, 1000);

    // Progress lives only until the player is back home.
    for (int task = 1; task <= 4; ++task) {
        Level1_Sub_Level_Finished[task] = false;
        Level2_Sub_Level_Finished[task] = false;
        Level3_Sub_Level_Finished[task] = false;
    }
    titleTapReady = false;

    GoogleAnalytics::sendScreen("Wumblefold_Baby_Main_Screen");

    // Touches stay off for the first 2.0 s. Title taps wait longer, until 2.5 s, because a picture
    // title lands only at 1.5 + 0.7 = 2.2 s and a bounce before that would cut off its drop.
    setTouchEnabled(false);
    scheduleOnce([this](float) { setTouch(); }, 2.0f, "setTouch");
    scheduleOnce([this](float) { title_Reset(); }, 2.5f, "title_Reset");
    // At 1.5 s this also clears isMultiLanguagePopupOpen, ahead of the 2.0 s at which touches open
    // and EnabledKeyBack reads the flag.
    scheduleOnce([this](float) { showHome_Popup(); }, 1.5f, "showHome_Popup");

    Audio::stopBackgroundMusic();
    Audio::playBackgroundMusic("MAIN SCREEN.mp3", true);
    scheduleOnce([this](float) { starBg_Sound(); }, 0.8f, "starBg_Sound");

    // The silence of a first run is short: starBg_Sound raises the volume again at 0.8 s if music
    // is 1.
    if (Settings::getBool("FirstTimeRun")) {
        Settings::setBool("FirstTimeRun", false);
        Settings::flush();
        Audio::setBackgroundMusicVolume(0.0f);
    }
    if (music == 0 && isLevelScreen) Audio::setBackgroundMusicVolume(0.0f);

    runAction(Sequence::create(DelayTime::create(0.5f), SoundAction::create("Wumblefold.mp3")));

    background = addSprite(this, isIphone5 ? "Baby_iphone-bg.png" : "Baby_bg.png", designPoint(512, 384), 0);
    background->setScale(backgroundScaleX(), backgroundScaleY());
    stool = addSprite(this, "Baby_stul.png", designPoint(282, 186), 0);
    table = addSprite(this, "Baby_table.png", designPoint(515, 217), 0);

    // btn_all has to come before the texture changes below, which use soundButton and voiceButton
    // without a null test. The background was added first, so what follows at the same z of 0 is
    // drawn over it.
    buildMonkey();
    btn_all();
    multi_lang();

    schedule([this](float) { btn_ideal_effect(); }, 3.0f, "btn_ideal_effect");
    schedule([this](float) { Char_Monkey_img_Animation(); }, 5.0f, "Char_Monkey_img_Animation");

    // btn_all gives both buttons their "on" pictures, so a setting that is already off is put
    // right here.
    if (music == 0) soundButton->setTexture("Baby_sound-off.png");
    if (effects == 0) {
        voiceButton->setTexture("Baby_vocal-off.png");
        Audio::setEffectsVolume(0.0f);
    }

    startViewSqueeze();
    scheduleOnce([this](float) { EnabledKeyBack(); }, 2.0f, "EnabledKeyBack");

    // The whole layer moves right by I5_Width, and btn_all takes the same amount off the voice and
    // language buttons' x to counter it. Touches go through convertToNodeSpace, so hit tests
    // follow the shift.
    if (isIphone5) setPositionX(getPositionX() + static_cast<float>(I5_Width));
    return true;
}

void Baby_Main_Screen::btn_all() {
    const float inset = static_cast<float>(I5_Width);
    const float m = placementMeanScale();

    voiceButton = addSprite(this, "Baby_vocal-on.png", designPoint(512, -50), 5);
    languageButton = addSprite(this, "Baby_multy.png", designPoint(512, -50), 5);
    // The z values make a stack: the shadow at 0, the button at 4 and the base at 5, so the button
    // rises from behind its base. The play button is layered the same way.
    soundShadow = addSprite(this, "Sound_2.png", designPoint(128, 166), 0);
    soundBase = addSprite(this, "Sound_1.png", designPoint(134, 120), 5);
    // The two round buttons grow out of their bases from the corner, so they start at scale 0.
    soundButton = addSprite(this, "Baby_sound-on.png", designPoint(81, 74), 4);
    // With the anchor in the lower left corner, scaling and rocking both work from that corner,
    // and getPosition returns the corner, not the middle.
    soundButton->setAnchorPoint({0.0f, 0.0f});
    soundButton->setScale(0.0f);
    playShadow = addSprite(this, "Play_2.png", designPoint(515, 346), 0);
    playBase = addSprite(this, "Play_1.png", designPoint(521, 281), 5);
    // On a tall phone too the play button grows out of its base: its base and shadow
    // do not move there, and (212, 89) would put it beside the music button.
    playButton = addSprite(this, "btn_play.png", designPoint(454, 223), 4);
    playButton->setAnchorPoint({0.0f, 0.0f});
    playButton->setScale(0.0f);

    // The move ends at 0.8 + 0.8 = 1.6 s, but the scaling runs on until 0.8 + 2.0 = 2.8 s. Both
    // overshoot a little before they settle.
    auto slideIn = [m](Vec2 to) {
        return Sequence::create(DelayTime::create(0.8f),
                                Spawn::create(EaseBackOut::create(MoveTo::create(0.8f, to)),
                                              EaseBackOut::create(ScaleTo::create(2.0f, m))));
    };
    voiceButton->runAction(slideIn(designPoint(61 - inset, 712)));
    languageButton->runAction(slideIn(designPoint(160 - inset, 715)));
    soundButton->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(1.0f, m)));
    playButton->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(1.0f, m)));
}

// Takes one of two ways: a picture that drops in and gets a repeating idle timer, or three text
// lines that grow in place and have no idle run. Which member is filled decides which branch of
// onTouchesBegan can bounce the title.
void Baby_Main_Screen::multi_lang() {
    const std::string picture = titlePictureFor(LanguageID);
    if (!picture.empty()) {
        Sprite* title = Sprite::create(picture);
        title->setPosition(kTitleStart);
        title->setScale(backgroundScaleX(), backgroundScaleY());
        addChild(title, 0);
        title->runAction(Sequence::create(DelayTime::create(1.5f),
                                          EaseBackOut::create(MoveTo::create(0.7f, designPoint(512, 616)))));
        if (LanguageID == 13) {
            titleSprite = title;
            schedule([this](float) { title_ideal(); }, 2.0f, "title_ideal");
        } else {
            languageTitleSprite = title;
            schedule([this](float) { Other_title_ideal(); }, 2.0f, "Other_title_ideal");
        }
        return;
    }

    // One layer holds the three lines so that a tap can bounce them as a single node. Its anchor
    // comes to 512/1024 = 0.5 across and 616/768, about 0.8, up.
    titleLabels = Layer::create();
    // The bounce squashes the three lines about the title's middle, not the screen's corner.
    titleLabels->setAnchorPoint({kTitleHome.x / 1024.0f, kTitleHome.y / 768.0f});
    addChild(titleLabels, 0);
    // Pointers to the three members let the loop fill them, null included, for the later hit
    // tests.
    Label** lines[3] = {&titleLine1, &titleLine2, &titleLine3};
    for (int i = 0; i < 3; ++i) {
        Label* label = makeTitleLine(kTitleLines[i]);
        *lines[i] = label;
        if (!label) continue;
        label->setScale(0.0f);
        titleLabels->addChild(label, 20);
        label->runAction(ScaleTo::create(0.5f, 1.0f));
    }
}

void Baby_Main_Screen::setTouch() { setTouchEnabled(true); }

void Baby_Main_Screen::title_Reset() { titleTapReady = true; }

void Baby_Main_Screen::showHome_Popup() {
    demoClass::QEVPromotion_ShowHomeScreenPopup(true);
    isMultiLanguagePopupOpen = false;
}

// The back key is enabled even with the chooser open, since onBackKey is also a way to close it.
void Baby_Main_Screen::EnabledKeyBack() {
    if (!isMultiLanguagePopupOpen) demoClass::QEVPromotion_ShowMoreButton();
    setBackKeyEnabled(true);
}

void Baby_Main_Screen::starBg_Sound() {
    if (music == 1) Audio::setBackgroundMusicVolume(1.0f);
}

// Each rock takes 1.5 + 1.5 = 3.0 s, the same as the timer's interval, so one ends as the next
// begins. Change the two together.
void Baby_Main_Screen::btn_ideal_effect() {
    auto rock = [](Sprite* button, float first, float second) {
        if (button) button->runAction(Sequence::create(RotateTo::create(1.5f, first), RotateTo::create(1.5f, second)));
    };
    rock(languageButton, -10.0f, 10.0f);
    rock(voiceButton, 10.0f, -10.0f);
    rock(soundButton, -5.0f, 0.0f);
    rock(playButton, -4.0f, 0.0f);
}

namespace {
// The run ends at scale 1.0 and angle 0, and its jump covers no distance, so repeating it does not
// make the title drift.
ActionInterval* titleIdleRun() {
    return Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f),
                            ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.2f, 1.0f), DelayTime::create(0.2f),
                            JumpBy::create(1.0f, Vec2(0, 0), 10.0f, 3), RotateTo::create(1.0f, -5.0f),
                            RotateTo::create(1.0f, 5.0f), RotateTo::create(1.0f, 0.0f));
}
} // namespace

void Baby_Main_Screen::title_ideal() {
    if (titleSprite) titleSprite->runAction(titleIdleRun());
}

void Baby_Main_Screen::Other_title_ideal() {
    if (languageTitleSprite) languageTitleSprite->runAction(titleIdleRun());
}

// Runs 1.0 s after the play tap, so the button's 0.8 s pop has time to finish before the fade
// starts.
void Baby_Main_Screen::navigate_To_Level() {
    if (Scene* map = createRoomMapScene()) replaceSceneWithRoundFade(1.5f, map);
}

// Callers pass at least 1.0 s, longer than the 0.8 s popButton takes, so a button is not tapped
// again while it is still growing from nothing.
void Baby_Main_Screen::pauseTouches(float seconds) {
    setTouchEnabled(false);
    scheduleOnce([this](float) { setTouch(); }, seconds, "setTouch");
}

void Baby_Main_Screen::popButton(Sprite* button) {
    button->setScale(0.0f);
    button->runAction(EaseBackOut::create(ScaleTo::create(0.8f, placementMeanScale())));
}

// The bounce lasts 0.1 + 4 × 0.2 = 0.9 s, but touches and title taps stay shut for 2.5 s.
// resetPlace is for the picture titles, whose idle run may be stopped in mid-jump or tilted. The
// label layer has no idle run and is not positioned at the title's middle, so moving it there
// would displace its lines.
void Baby_Main_Screen::bounceTitle(Node* target, bool resetPlace) {
    titleTapReady = false;
    setTouchEnabled(false);
    scheduleOnce([this](float) { setTouch(); }, 2.5f, "setTouch");
    scheduleOnce([this](float) { title_Reset(); }, 2.5f, "title_Reset");
    target->stopAllActions();
    if (resetPlace) {
        target->setRotation(0.0f);
        target->setPosition(designPoint(512, 616));
    }
    Audio::playEffect("Wumblefold.mp3");
    target->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.2f, 1.2f, 0.9f),
                                       ScaleTo::create(0.2f, 0.85f, 1.0f), JumpBy::create(0.2f, Vec2(0, 0), 25.0f, 1),
                                       ScaleTo::create(0.2f, 1.0f)));
}

// Only the first touch counts, and the first branch that matches wins, so the buttons go before
// the title and the title before the monkey. While the chooser is open the point is recorded but
// nothing here reacts.
void Baby_Main_Screen::onTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front().getLocation());
    if (isMultiLanguagePopupOpen) return;
    const Vec2 p = touchPoint;

    if (hits(voiceButton, p)) {
        pauseTouches(1.0f);
        popButton(voiceButton);
        Audio::playEffect("Other button.mp3");
        // The setting, the volume and the picture change together; init relies on the setting when
        // it rebuilds the button.
        if (effects == 1) {
            Audio::setEffectsVolume(0.0f);
            voiceButton->setTexture("Baby_vocal-off.png");
            effects = 0;
        } else {
            effects = 1;
            Audio::setEffectsVolume(1.0f);
            voiceButton->setTexture("Baby_vocal-on.png");
        }
    } else if (hits(soundButton, p)) {
        pauseTouches(1.0f);
        popButton(soundButton);
        Audio::playEffect("Other button.mp3");
        if (music == 1) {
            soundButton->setTexture("Baby_sound-off.png");
            Audio::setBackgroundMusicVolume(0.0f);
            music = 0;
        } else {
            music = 1;
            soundButton->setTexture("Baby_sound-on.png");
            Audio::setBackgroundMusicVolume(1.0f);
        }
    } else if (hits(playButton, p)) {
        // The button's position is its lower left corner, so the offset moves the burst up and to
        // the right, onto the button.
        if (particles) particles->ResetParticle(false, playButton->getPosition() + Vec2(80, 170), 0.0f);
        Audio::playEffect("play button.mp3");
        prefetchRoomMapScene();
        // Unlike the other buttons, this one schedules no setTouch: touches and the back key stay
        // off so that nothing else starts during the second before the scene change.
        setTouchEnabled(false);
        popButton(playButton);
        demoClass::QEVPromotion_HideMoreButton();
        demoClass::QEVPromotion_ShowHomeScreenPopup(false);
        setBackKeyEnabled(false);
        scheduleOnce([this](float) { navigate_To_Level(); }, 1.0f, "navigate_To_Level");
    } else if (hits(languageButton, p)) {
        pauseTouches(2.0f);
        Audio::stopAllEffects();
        Audio::playEffect("Other button.mp3");
        popButton(languageButton);
        demoClass::QEVPromotion_HideMoreButton();
        // From here the flag blocks this screen's touches and makes the back key close the
        // chooser.
        isMultiLanguagePopupOpen = true;
        languagePopup = LanguageSelection::create();
        if (languagePopup) addChild(languagePopup, 1000);
    } else if (titleTapReady && hits(titleSprite, p)) {
        bounceTitle(titleSprite, true);
    } else if (titleTapReady && hits(languageTitleSprite, p)) {
        bounceTitle(languageTitleSprite, true);
    } else if (titleTapReady && titleLabels &&
               (hits(titleLine1, titleLabels->convertToNodeSpace(touches.front().getLocation())) ||
                hits(titleLine2, titleLabels->convertToNodeSpace(touches.front().getLocation())) ||
                hits(titleLine3, titleLabels->convertToNodeSpace(touches.front().getLocation())))) {
        bounceTitle(titleLabels, false);
    } else if (hits(monkey, p)) {
        Char_Tap_Anim();
    }
}

// Moves and releases only update touchPoint; every button acts when the touch begins.
void Baby_Main_Screen::onTouchesMoved(const Touches& touches) {
    if (!touches.empty()) touchPoint = convertToNodeSpace(touches.front().getLocation());
}

void Baby_Main_Screen::onTouchesEnded(const Touches& touches) {
    if (!touches.empty()) touchPoint = convertToNodeSpace(touches.front().getLocation());
}

// The chooser may already be gone (closed by its own button), so the pointer is
// only trusted while the popup is still one of our children.
bool Baby_Main_Screen::isPopupChild() const {
    // The search compares addresses and does not follow languagePopup, which may point to a
    // chooser that has already been removed.
    const auto& kids = getChildren();
    return languagePopup && std::find(kids.begin(), kids.end(), static_cast<Node*>(languagePopup)) != kids.end();
}

void Baby_Main_Screen::onBackKey() {
    Audio::stopAllEffects();
    if (isMultiLanguagePopupOpen) {
        // Undoes what the language button did: the flag is cleared so touches work again, and the
        // More button it hid returns.
        isMultiLanguagePopupOpen = false;
        demoClass::QEVPromotion_ShowMoreButton();
        demoClass::QEVPromotion_ShowHomeScreenPopup(true);
        if (isPopupChild()) removeChild(static_cast<Node*>(languagePopup), true);
        // Cleared whether or not the chooser was still a child, so the old pointer is not looked
        // up again.
        languagePopup = nullptr;
        return;
    }
    wf::logDebug("Open Web View......");
    demoClass::getInstance();
    wf::logDebug("Back Key Click");
}
