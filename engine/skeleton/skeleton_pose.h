// A skeleton's current pose: each bone's local values and world transform,
// each slot's colour and attachment, and how an animation sets them at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace wf {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform in skeleton space: (x, y) maps to (a x + b y + worldX, c x + d y + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct SlotPose {
    Color4F color;
    const RegionAttachment* attachment = nullptr;
};

class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Recomputes every world transform from the local values (parents first).
    void updateWorldTransform();
    // Skeleton-space corners of a slot's attachment (bottom-left, bottom-right, top-right, top-left).
    void attachmentCorners(size_t slot, Vec2 out[4]) const;

    // Sets every keyed value to the animation's value at `time` (seconds, already looped).
    // Values are relative to the setup pose: rotations and shears add, scales multiply.
    void apply(const SkeletonClip& animation, float time);
    // Puts what `animation` keys back to the setup pose (a replaced animation leaves no trace).
    void resetKeyedValues(const SkeletonClip& animation);

    const SkeletonData& data() const { return data_; }
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;

private:
    const SkeletonData& data_;
};

} // namespace wf
