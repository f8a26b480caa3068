// Share: a picture of the room as the child made it, without the panel's
// buttons and without the hand, saved for the host to offer for sharing. The
// capture happens within one call, so no frame is drawn while the buttons and
// the hand are away: the child never sees them disappear.
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/canvas/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/bridge/demo_class.h"
#include "game/panel/setting_panal.h"
#include "game/rooms/room_frame.h"

using namespace wf;

namespace {

// Draws the room, squeeze undone, into a picture of what the window shows.
// Returns whether the picture was saved.
bool captureRoom(RoomFrame* room) {
    // The design space the window shows, whole (on a tall phone too: the room
    // is stretched over the same 1024 x 768).
    const Size design = Director::getInstance()->getWinSize();
    const int width = static_cast<int>(std::floor(design.width));
    const int height = static_cast<int>(std::floor(design.height));

    // The picture shows the room at full height, whatever the host squeezes.
    room->setScaleY(1.0f);
    IsScaleWithAnimation = true;
    const bool saved =
        saveSnapshot(room, width, height, Vec2(design.width * 0.5f, design.height * 0.5f), SettingPanal::kSnapshotFile);
    room->setScaleY(std::fabs(ScalePixels) / 100.0f);
    IsScaleWithAnimation = false;
    return saved;
}

} // namespace

void SettingPanal::Share(MenuItem*) {
    if (shareItem->getNumberOfRunningActions() > 0) return;
    Audio::playEffect("Other button.mp3");
    pressPulse(shareItem);
    auto* frame = dynamic_cast<RoomFrame*>(getParent());
    if (!frame) return;

    // Pictures no node uses are read again when next needed: the capture needs the memory.
    TextureCache::removeAllTextures();

    MenuItemSprite* items[] = {shareItem, soundItem, menuItem, voiceItem, nextItem, prevItem, settingItem};
    bool wasVisible[7];
    for (int i = 0; i < 7; ++i) {
        wasVisible[i] = items[i]->isVisible();
        items[i]->setVisible(false);
    }
    const float handX = frame->hand->getScaleX(), handY = frame->hand->getScaleY();
    frame->hand->setScale(0.0f);
    const std::vector<Node*> markers = frame->snapshotHiddenNodes();
    for (Node* marker : markers) marker->setVisible(false);

    const bool saved = captureRoom(frame);

    for (int i = 0; i < 7; ++i) items[i]->setVisible(wasVisible[i]);
    frame->hand->setScale(handX, handY);
    for (Node* marker : markers) marker->setVisible(true);

    // A failed save would hand the host a stale picture, or none: it is not offered.
    if (saved) {
        logDebug("Image Captured Successfully");
        demoClass::Open_Share_Sheet();
    } else {
        log("Share: the snapshot could not be saved; nothing is offered to share");
    }

    shareMenu->setEnabled(false);
    frame->setBackKeyEnabled(false);
    fun_settingTouchOff();
    scheduleOnce([this](float) { startShareTouch(); }, kSharePause, "startShareTouch");
}

void SettingPanal::startShareTouch() {
    fun_settingTouchOn();
    shareMenu->setEnabled(true);
    if (auto* frame = dynamic_cast<RoomFrame*>(getParent())) frame->setBackKeyEnabled(true);
}
