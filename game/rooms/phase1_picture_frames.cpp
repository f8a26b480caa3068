// The study's third task: the frames are hung in the order of their outlines
// on the wall, whatever their order on the shelf. Only the outline that rests
// exactly in the middle of the screen takes a frame, so none is hung while
// the wall scrolls.
#include "game/rooms/phase1_picture_frames.h"

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

// The four shuffles of the shelf: x of frames 1 to 4 (all at y 180).
const float kShelfOrders[4][PictureFramesTask::kFrames + 1] = {
    {0, 400, 150, 890, 650},
    {0, 890, 650, 400, 150},
    {0, 890, 650, 150, 400},
    {0, 400, 650, 890, 150},
};
constexpr float kShelfY = 180.0f;
constexpr float kWallMiddle = 512.0f, kWallY = 484.0f;
constexpr float kShelfScale = 0.4f; // a frame at home; on the wall it has its full size
constexpr float kShadowDrop = 70.0f;
constexpr float kLift = 80.0f;
constexpr float kScroll = 0.5f, kScrollBack = 1.5f;
const char* const kRandomEffect = "frame_Random_Effect";

} // namespace

void PictureFramesTask::create_SubLevel_Phase3() {
    const float sx = placementScaleX(), sy = placementScaleY();

    playTaskPrompt("ARRANGE THE FRAMES IN THE APPROPREATE PLACES.mp3");
    bottomShelf = addLowShelf();

    const int order = static_cast<int>(random32() & 3);
    for (int i = 1; i <= kFrames; ++i) frameHomes[i] = designPoint(kShelfOrders[order][i], kShelfY);

    for (int i = 1; i <= kFrames; ++i) {
        // Frame i shows one of its two paintings; its outline is drawn for the same one.
        const int picture = 2 * i - 1 + static_cast<int>(random32() & 1);
        // The shadow goes in first, so the frame stands on it rather than under it.
        frameShadows[i] = addSprite(this, "Phase1_2_Self_Item_Shadow.png", frameHomes[i] - Vec2(0, kShadowDrop * sy),
                                    kTaskZ, 0.0f, 0.0f);
        pictureFrames[i] =
            addSprite(this, formatString("Frame_View_Frame%d.png", picture), frameHomes[i], kTaskZ, 0.0f, 0.0f);
        pictureFrames[i]->setTag(i);
        pictureFrames[i]->runAction(Sequence::create(DelayTime::create(1.0f),
                                                     ScaleTo::create(0.3f, 0.5f * sx, 0.5f * sy),
                                                     ScaleTo::create(0.2f, kShelfScale * sx, kShelfScale * sy)));
        frameShadows[i]->runAction(Sequence::create(
            DelayTime::create(1.0f), ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.2f, sx, sy)));
        wallTargets[i] =
            addSprite(this, formatString("Frame_View_Frame_Shadow%d.png", picture),
                      designPoint(kWallMiddle + kWallStep * static_cast<float>(i - 1), kWallY), kTaskZ, sx, sy);
        wallTargets[i]->setTag(i);
    }

    scheduleHintPops(kRandomEffect, [this] { frame_Random_Effect(); });
    demonstrate(pictureFrames[1]->getPosition(), wallTargets[1]->getPosition());
}

void PictureFramesTask::scrollWall(float seconds, float dx) {
    for (int k = 1; k <= kFrames; ++k) {
        wallTargets[k]->runAction(MoveBy::create(seconds, Vec2(dx, 0)));
        if (pictureFrames[k]->getOpacity() == kHungOpacity)
            pictureFrames[k]->runAction(MoveBy::create(seconds, Vec2(dx, 0)));
    }
}

void PictureFramesTask::move_Frame_Big_Shadow() { scrollWall(kScroll, -kWallStep * placementScaleX()); }

void PictureFramesTask::frame_Random_Effect() {
    HintItems items;
    items.count = kFrames;
    items.draw = [] { return static_cast<int>(random32() & 3) + 1; };
    items.item = [this](int k) -> Node* { return pictureFrames[k]; };
    items.stillToDo = [this](int k) { return pictureFrames[k]->getPositionX() == frameHomes[k].x; };
    items.complete = [this] {
        if (completionRan()) return;
        // The wall, with every frame on it, goes back to where it started.
        scrollWall(kScrollBack, (kFrames - 1) * kWallStep * placementScaleX());
        runCompletion(3);
    };
    hintPop(items);
}

void PictureFramesTask::taskTouchBegan() {
    // A frame still growing in, flying home or hung cannot be taken.
    const int i = itemUnderTouch(
        kFrames, [this](int k) { return pictureFrames[k]; },
        [this](int k) { return liesStill(pictureFrames[k]) && pictureFrames[k]->getOpacity() == 255; });
    if (i != 0) pickUp(pictureFrames[i], i);
}

void PictureFramesTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    const int i = selectedItem;
    panel->hideSettingPanal();
    frameShadows[i]->setVisible(false);
    pictureFrames[i]->setPosition(touchPoint.x, touchPoint.y + kLift * placementScaleY());
    hangOverOutline();
}

bool PictureFramesTask::hangOverOutline() {
    Sprite* frame = pictureFrames[selectedItem];
    const float sx = placementScaleX(), sy = placementScaleY();
    for (int k = 1; k <= kFrames; ++k) {
        Sprite* outline = wallTargets[k];
        // Only the outline at rest in the middle takes a frame, and only the frame that fits it.
        if (!outline->getBoundingBox().containsPoint(touchPoint) || outline->getPositionX() != kWallMiddle * sx ||
            frame->getOpacity() != 255 || outline->getTag() != frame->getTag())
            continue;

        frame->setOpacity(kHungOpacity);
        frame->setPosition(outline->getPosition());
        frame->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.2f, sx, sy)));
        panel->showSettingPanal();
        doneCount += 1;
        particleLayer->ResetParticle(false, outline->getPosition(), 0.0f);
        if (doneCount < kFrames) {
            scheduleOnce([this](float) { move_Frame_Big_Shadow(); }, 1.0f, "move_Frame_Big_Shadow");
            appreciation_Vocal();
        } else {
            Audio::playEffect("WOW YOU ARRANGE THE FRAMES PERFECTLY.mp3");
            finishHintPops(kRandomEffect, [this] { frame_Random_Effect(); });
        }
        pauseInput(1.0f);
        selectedItem = 0;
        return true;
    }
    return false;
}

void PictureFramesTask::taskTouchEnded() {
    if (selectedItem == 0) return;
    // A frame held still over its own outline while the wall brought it there is
    // hung on release, as a move there would have hung it.
    if (hangOverOutline()) return;
    const int i = selectedItem;
    handRule();
    // A release over any outline on the wall earns a hint; elsewhere it is silent.
    for (int k = 1; k <= kFrames; ++k) {
        if (wallTargets[k]->getBoundingBox().containsPoint(touchPoint)) {
            wrong_Appreciation_Vocal();
            break;
        }
    }
    panel->showSettingPanal();
    frameShadows[i]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create()));
    pictureFrames[i]->runAction(Sequence::create(MoveTo::create(0.2f, frameHomes[i]),
                                                 JumpBy::create(0.2f, Vec2(0, 0), 20 * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}
