// The skeleton as loaded from its JSON and atlas: bones, slots, region
// attachments of the default skin and animations, all immutable once loaded.
// Angles are degrees counter-clockwise in the skeleton's y-up space; lengths
// are already multiplied by the load scale.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/render/blend.h"

namespace wf {

struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone, -1 for the root
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment; // "" for none
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
};

// A textured quad fixed to a bone. `offset` holds its four corners in the
// bone's space (bottom-left, bottom-right, top-right, top-left); `uv` their
// texture coordinates (top-left origin), already turned for rotated regions.
struct RegionAttachment {
    std::string name;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Vec2 offset[4];
    Vec2 uv[4];
    RefPtr<Texture> texture; // null when the atlas has no such region (drawn as nothing)
};

// Interpolation from one key to the next.
struct Curve {
    enum class Type { Linear, Stepped, Bezier } type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Eased progress for linear progress `percent` in [0, 1].
    float apply(float percent) const;
};

struct Key {
    float time = 0;
    float value[4] = {0, 0, 0, 0}; // angle | x, y | r, g, b, a
    Curve curve;
};

struct BoneTimeline {
    enum class Type { Rotate, Translate, Scale, Shear } type = Type::Rotate;
    int bone = 0;
    std::vector<Key> keys; // sorted by time
};

struct ColorTimeline {
    int slot = 0;
    std::vector<Key> keys;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<std::pair<float, std::string>> keys; // (time, attachment name or "")
};

struct SkeletonClip {
    std::string name;
    float duration = 0; // the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
};

struct SkeletonData {
    float width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // Default skin: per slot index, attachments by name.
    std::vector<std::map<std::string, RegionAttachment>> skin;
    std::vector<SkeletonClip> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const SkeletonClip* findAnimation(const std::string& name) const;
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
};

} // namespace wf
