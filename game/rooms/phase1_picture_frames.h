// The study's third task, the picture frames: four frames stand on the low
// shelf in a shuffled order; the wall shows one outline at a time in its
// middle, and the frame that fits it is hung there. The wall then scrolls on
// to the next outline; after the fourth it scrolls back to the first.
#pragma once

#include "game/rooms/phase1.h"

class PictureFramesTask : public Phase1 {
public:
    static constexpr int kFrames = 4;
    // A hung frame (opacity 255: still on the shelf).
    static constexpr uint8_t kHungOpacity = 250;
    // The outlines stand this far apart along the wall.
    static constexpr float kWallStep = 600.0f;

    void create_SubLevel_Phase3() override;
    // Scrolls the wall one outline to the left, the hung frames with it.
    void move_Frame_Big_Shadow();
    // Every 3 s a frame still on the shelf pops; after the fourth frame, the
    // wall scrolls back and the completion runs.
    void frame_Random_Effect();
    // Pick-up of a frame on the shelf; the drag that hangs it once the finger is
    // over the outline in the middle, when that outline is its own, or the release
    // there; the release elsewhere that sends it home.
    void taskTouchBegan() override;
    void taskTouchMoved() override;
    void taskTouchEnded() override;

    // Arrays indexed from 1; element 0 stays empty.
    wf::Sprite* bottomShelf = nullptr;
    wf::Sprite* pictureFrames[kFrames + 1] = {}; // tag = index
    wf::Sprite* wallTargets[kFrames + 1] = {};   // tag = index of the frame that fits
    wf::Sprite* frameShadows[kFrames + 1] = {};  // under each frame at home
    wf::Vec2 frameHomes[kFrames + 1] = {};

private:
    // Hangs the held frame when touchPoint is over its own outline at rest in the
    // middle (the praise, the wall's next scroll or the completion); false otherwise.
    bool hangOverOutline();
    // Runs the same move on every outline and on every hung frame.
    void scrollWall(float seconds, float dx);
};
