// The bedroom's floor vacuum. The visible dirt is one canvas the size of the
// room; the nozzle erases it by stamping a soft brush with the eraser blend,
// alpha only, so the floor of the background shows through. The checkpoints
// lie under the background and are tested against the brush's box, which sits
// 120 below and 20 left of the finger: what counts is where the nozzle is.
#include "game/rooms/phase3_floor_vacuum.h"

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/canvas/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/app/placement.h"
#include "game/effects/particle_setup.h"
#include "game/panel/setting_panal.h"

using namespace wf;

namespace {

constexpr Vec2 kCleanerHome{800, 166};
constexpr float kPulseDelay = 1.8f;
constexpr float kPulseAfterRelease = 0.5f;
constexpr float kCompletionBurstDelay = 0.5f;
// Below the background, so never seen: the dirt's source, the brush and the checkpoints.
constexpr int kHiddenZ = -1;
constexpr int kCanvasZ = 4;

} // namespace

void FloorVacuumTask::create_SubLevel_Phase1() {
    const float sx = placementScaleX(), sy = placementScaleY(), m = placementMeanScale();

    playTaskPrompt("THE FLOOR IS VERY DIRTY IT'S TIME TO CLEAN IT.mp3");

    // On a tall phone the window shows the inset left of the room and the dirt, drawn for
    // 1024, stretches over it and as far again on the right, as the tall backgrounds do.
    const float wide = (1024.0f + 2.0f * static_cast<float>(I5_Width)) / 1024.0f;
    floorDirt = addSprite(this, "phs3_CleanerView_Floor_Dirt.png", designPoint(512, 250), kHiddenZ, wide * sx, sy);
    eraser = addSprite(this, "New_Snow_Falling.png", Vec2(100000, 100000), kHiddenZ, 2.0f * sx, sy);
    eraser->setBlendFunc(BlendFunc::eraser());
    // Both are drawn into the canvas pixel by pixel, so their pixels stay: a copy made
    // ahead for the screen would let them go, and the canvas would then read the file
    // again and decode it in the middle of the room's build.
    for (Sprite* source : {floorDirt, eraser})
        if (source->getTexture()) source->getTexture()->keepPixels();
    dirtCanvas =
        addCanvas(static_cast<int>(1024 * wide * sx), static_cast<int>(768 * sy), designPoint(512, 384), kCanvasZ);
    dirtCanvas->getSprite()->setBlendFunc(BlendFunc::alphaNonPremultiplied());
    cleaner = addSprite(this, "phs3_CleanerView_Cleaner.png", designPoint(kCleanerHome.x, kCleanerHome.y), kHeldZ, 0.0f,
                        0.0f);
    cleaner->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
                                        ScaleTo::create(0.3f, sx, sy)));

    // Ten columns from x 100 to 1000, five rows from y 480 down to 80, numbered column by column.
    for (int k = 1; k <= kMarkers; ++k) {
        const int c = (k - 1) / 5, r = (k - 1) % 5;
        floorMarker[k] =
            addSprite(this, "New_Snow_Falling.png",
                      designPoint(100.0f + 100.0f * static_cast<float>(c), 480.0f - 100.0f * static_cast<float>(r)),
                      kHiddenZ, m, m);
    }

    demonstrate(cleaner->getPosition(), designPoint(512, 384));
    scheduleOnce([this](float) { vaccume_Cleaner_Effect(); }, kPulseDelay, "vaccume_Cleaner_Effect");
    reset();
}

void FloorVacuumTask::reset() {
    dirtCanvas->begin();
    dirtCanvas->drawNode(floorDirt);
    dirtCanvas->end();
}

void FloorVacuumTask::vaccume_Cleaner_Effect() {
    const float sx = placementScaleX(), sy = placementScaleY();
    cleaner->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 1.1f * sx, 1.1f * sy), ScaleTo::create(0.3f, sx, sy))));
}

void FloorVacuumTask::taskTouchBegan() {
    // A touch anywhere but on the cleaner does nothing here.
    if (!cleaner->getBoundingBox().containsPoint(touchPoint)) return;
    pickUp(cleaner, kCleanerHeld);
    cleaner->stopAllActions();
    cleaner->setScale(placementScaleX(), placementScaleY());
    vacuumSoundId = Audio::playEffect("vaccume cleaner.mp3", true);
}

void FloorVacuumTask::taskTouchMoved() {
    if (selectedItem == 0) return;
    const float sx = placementScaleX(), sy = placementScaleY();
    panel->hideSettingPanal();
    // The cleaner sits to the right of the finger, the finger on its grip.
    cleaner->setPosition(touchPoint.x + 80.0f * sx, touchPoint.y);
    brushPoint = Vec2(touchPoint.x - 10.0f * sx, touchPoint.y + 133.0f * sy);
    const float d = std::hypot(brushPoint.x - lastBrushPoint.x, brushPoint.y - lastBrushPoint.y);
    if (d > 1.0f) erase(d);
    tickCheckpoint();
    sayGoodGoing();
    if (floorCounter >= kMarkers && floorCounter <= kMarkers + 5) floorClean();
}

void FloorVacuumTask::erase(float distance) {
    const float sx = placementScaleX(), sy = placementScaleY();
    // Every stamp of one event lands on the nozzle with a new turn; the count
    // grows with the distance moved since the last stroke step.
    const int stamps = static_cast<int>(distance);
    dirtCanvas->begin();
    for (int i = 0; i < stamps; ++i) {
        eraser->setPosition(cleaner->getPositionX() - 100.0f * sx, cleaner->getPositionY() - 120.0f * sy);
        eraser->setRotation(static_cast<float>(random32() % 360));
        dirtCanvas->setColorMask({false, false, false, true});
        dirtCanvas->drawNode(eraser);
        dirtCanvas->setColorMask({});
    }
    dirtCanvas->end();
    lastBrushPoint = brushPoint;
}

void FloorVacuumTask::tickCheckpoint() {
    // At most one checkpoint an event, the lowest-numbered one the brush reaches.
    const Rect brush = eraser->getBoundingBox();
    for (int k = 1; k <= kMarkers; ++k) {
        Sprite* marker = floorMarker[k];
        if (marker->getOpacity() != 255 || !marker->getBoundingBox().intersectsRect(brush)) continue;
        floorCounter += 1;
        marker->setScale(0.0f);
        marker->setOpacity(250);
        logDebug("Dummy_For_Floor_Counter===%d", floorCounter);
        return;
    }
}

void FloorVacuumTask::sayGoodGoing() {
    // Once at each of 0, 10, 20, 30 and 40 checkpoints, never at 50.
    const bool milestone = floorCounter % 10 == 0 && floorCounter <= 49;
    if (!milestone) {
        goodGoingSaid = false;
        return;
    }
    if (goodGoingSaid) return;
    cancelOpeningPrompts();
    Audio::playEffect("GOOD GOING.mp3");
    goodGoingSaid = true;
}

void FloorVacuumTask::floorClean() {
    taskDone = true;
    panel->showSettingPanal();
    // The rest of the dirt vanishes at once.
    dirtCanvas->clear({0, 0, 0, 0});
    Audio::stopEffect(vacuumSoundId);
    floorCounter = 60;
    cleaner->runAction(MoveTo::create(0.2f, designPoint(kCleanerHome.x, kCleanerHome.y)));
    runCompletion(1, kCompletionBurstDelay, "WOW THE FLOOR IS TOTALY CLEAN NOW.mp3");
    selectedItem = 0;
}

void FloorVacuumTask::taskTouchEnded() {
    if (selectedItem == 0) return; // the floor was finished during this drag
    panel->showSettingPanal();
    Audio::stopEffect(vacuumSoundId);
    // The demonstration keeps running until the floor is clean.
    if (floorCounter < kMarkers) hand->setVisible(true);
    if (!taskDone)
        scheduleOnce([this](float) { vaccume_Cleaner_Effect(); }, kPulseAfterRelease, "vaccume_Cleaner_Effect");
    cleaner->runAction(Sequence::create(MoveTo::create(0.2f, designPoint(kCleanerHome.x, kCleanerHome.y)),
                                        JumpBy::create(0.2f, Vec2(0, 0), 20.0f * placementScaleY(), 2)));
    selectedItem = 0;
    pauseInput();
}
