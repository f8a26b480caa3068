// The language chooser popup: its layout, and what a button press stores and asks of the host.
#include "game/screens/language_selection.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/bridge/demo_class.h"
#include "game/bridge/google_analytics.h"
#include "game/screens/scene_changes.h"

using namespace wf;

namespace {

// A button's row in kButtons is also its menu tag, the number in its Language_%d.png file and its
// slot in languageItems and languageMenus. Moving a row therefore also changes which picture
// stands for which language. Positions are in a 1024 x 768 layout, and init multiplies them by
// factorX and factorY.
struct LanguageButton {
    Vec2 position;
    int languageId;
};
// Chinese, French, German, Spanish / Russian, Korean, Japanese, Dutch / Arabic, Hindi, English.
const LanguageButton kButtons[LanguageSelection::kButtonCount] = {
    {{269, 594}, 54}, {{440, 594}, 19}, {{605, 594}, 10}, {{765, 594}, 15}, {{269, 393}, 41}, {{440, 393}, 29},
    {{605, 393}, 26}, {{765, 393}, 34}, {{269, 201}, 2},  {{440, 201}, 21}, {{605, 201}, 13},
};

} // namespace

LanguageSelection* LanguageSelection::create() { return createAutoreleased<LanguageSelection>(); }

// The background and close tags, 1000 and 1001, lie beyond the table and give -1 as well, which is
// how Button_TouchMethod tells them from a language.
int LanguageSelection::languageForTag(int tag) {
    if (tag < 0 || tag >= kButtonCount) return -1;
    return kButtons[tag].languageId;
}

// The two phone cases scale each axis by itself and add 20 or 10 percent of height; isIphone5 is
// tested first, so it wins if both flags are set. Elsewhere the mean of the two factors keeps
// pictures unstretched: in a 2048 x 1536 window both are 2, so a factor of 0.6 gives 1.2.
void LanguageSelection::scaleForScreen(Node* node, float factor) const {
    if (isIphone5) {
        node->setScale(factor * factorX, factor * 1.2f * factorY);
    } else if (isIphone) {
        node->setScale(factor * factorX, factor * 1.1f * factorY);
    } else {
        node->setScale(factor * (factorX + factorY) / 2.0f);
    }
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    winSize = Director::getInstance()->getWinSize();
    factorX = winSize.width / 1024.0f;
    factorY = winSize.height / 768.0f;

    GoogleAnalytics::sendScreen("Wumblefold_LanguageSelection");

    // While this is true the room map ignores its own buttons, and its back key closes the popup
    // instead of leaving.
    isMultiLanguagePopupOpen = true;
    demoClass::QEVPromotion_HideMoreButton();
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);

    auto callback = [this](MenuItem* item) { Button_TouchMethod(item); };

    backgroundItem = MenuItemSprite::create("Complete_PopupBg.png", "Complete_PopupBg.png", callback);
    if (!backgroundItem) return false;
    backgroundItem->setScale(1.2f * factorX, factorY);
    backgroundItem->setTag(kBackgroundTag);
    backgroundItem->setEnabled(true);
    backgroundMenu = Menu::create(backgroundItem);
    backgroundMenu->setPosition(512.0f * factorX, 384.0f * factorY);
    addChild(backgroundMenu);

    Sprite* box = Sprite::create("PopUp_Box.png");
    const Size bg = backgroundItem->getContentSize();
    // The box is a child of the background item, so it is centred in that item's unscaled size and
    // inherits its stretch. Because of the quarter turn, the parent's 1.2 horizontal stretch acts
    // along the box's own height.
    box->setPosition(bg.width / 2.0f, bg.height / 2.0f);
    box->setRotation(90.0f);
    backgroundItem->addChild(box);

    closeItem = MenuItemSprite::create("PopUp_Close.png", "PopUp_Close.png", callback);
    if (!closeItem) return false;
    closeItem->setTag(kCloseTag);
    scaleForScreen(closeItem, 1.0f);
    closeMenu = Menu::create(closeItem);
    closeMenu->setPosition(880.0f * factorX, 691.0f * factorY);
    addChild(closeMenu, 10);

    // For i = 1 this puts Language_1.png at (440, 594) in layout units with tag 1, which
    // languageForTag turns into 19.
    for (int i = 0; i < kButtonCount; ++i) {
        const std::string picture = formatString("Language_%d.png", i);
        MenuItemSprite* item = MenuItemSprite::create(picture, picture, callback);
        if (!item) return false;
        item->setTag(i);
        scaleForScreen(item, 0.6f);
        Menu* menu = Menu::create(item);
        menu->setPosition(kButtons[i].position.x * factorX, kButtons[i].position.y * factorY);
        addChild(menu);
        languageItems[i] = item;
        languageMenus[i] = menu;
    }

    // The title screen is shifted right by the inset on a tall phone; this undoes it.
    if (isIphone5) setPositionX(getPositionX() - static_cast<float>(I5_Width));
    return true;
}

void LanguageSelection::Button_TouchMethod(MenuItem* item) {
    if (!item) return;
    const int tag = item->getTag();
    if (tag == kCloseTag) {
        demoClass::QEVPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        Audio::playEffect("Other button.mp3");
        // The room map clears isMainScreen when it is entered from the title, so closing the
        // chooser there does not bring the home popup back.
        if (isMainScreen) demoClass::QEVPromotion_ShowHomeScreenPopup(true);
        // Removal may release the last reference to this popup, so nothing may touch its members
        // afterwards. The room map's languagePopup pointer is not cleared here; its isPopupChild
        // check allows for that.
        removeFromParentAndCleanup(true);
        return;
    }
    const int language = languageForTag(tag);
    if (language < 0) return; // the background swallows the tap

    isMultiLanguagePopupOpen = false;
    Audio::playEffect("Other button.mp3");
    LanguageID = language;
    // Both keys in one write: the stored choice never names the old language.
    Settings::setBool("IsLocalAppLanguage", true);
    Settings::setInt("MyMultiLanguageID", LanguageID);
    Settings::flush();
    // Out of sight and out of reach of every finger until the title is rebuilt.
    setPosition(kOffScreen);
    demoClass::My_LanguageCodeIs(LanguageID);
    // The timer belongs to this popup, which is why the popup is moved away and not removed: it
    // has to live until the callback runs.
    scheduleOnce([this](float) { navigate(); }, 0.2f, "navigate");
}

void LanguageSelection::navigate() {
    // LanguageID already holds the new choice, so the title built here comes up in that language.
    // If no scene is made, the current one stays.
    if (Scene* title = createTitleScene()) replaceSceneDirectly(title);
}
