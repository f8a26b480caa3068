// Bone world transforms as the skeleton format defines them: a bone's local
// matrix is its rotation, scale and shear, placed at (x, y) in its parent's
// space, and its world matrix is the parent's times the local one. Timelines
// are read key to key; a rotation turns the short way between two keys.
#include "engine/skeleton/skeleton_pose.h"

#include <cmath>

namespace wf {

namespace {

// Turns setup data and animation clips into posed bones and slots in two stages. The setup methods
// and apply write local bone values, slot colours and attachments; updateWorldTransform then
// derives the world matrices that attachmentCorners reads. Both stages share the public bones and
// slots arrays, whose indices match those in data_. After local bone values change,
// updateWorldTransform must run before corners are asked for, or they show the previous pose.
constexpr float kRadians = 3.14159265358979f / 180.0f;

// The key interval holding `time`: index of the key at or before it, and progress to the next.
// Returns false before the first key.
bool locate(const std::vector<Key>& keys, float time, size_t& index, float& percent) {
    // An empty list counts as being before the first key, so callers fall back to the setup pose.
    if (keys.empty() || time < keys.front().time) return false;
    // At or past the last key the value holds, with no progress towards a next key. This also
    // guarantees that the scan below finds a key later than time and stops inside the list.
    if (time >= keys.back().time) {
        index = keys.size() - 1;
        percent = 0.0f;
        return true;
    }
    size_t hi = 1;
    while (keys[hi].time <= time) ++hi;
    // Of several keys sharing a time, the last one is taken, because the scan passes every key
    // whose time is not later. Keys at 0, 1, 1 and 2 with time 1 give index 2.
    index = hi - 1;
    const float span = keys[hi].time - keys[index].time;
    // Linear progress goes through the curve of the interval's starting key, so callers receive
    // eased progress and must not ease it again.
    percent = keys[index].curve.apply(span > 0.0f ? (time - keys[index].time) / span : 1.0f);
    return true;
}

// Interpolates one channel from the key found by locate. The last key has no successor, so its own
// value is returned.
float lerpKey(const std::vector<Key>& keys, size_t index, float percent, int channel) {
    const float from = keys[index].value[channel];
    if (index + 1 >= keys.size()) return from;
    return from + (keys[index + 1].value[channel] - from) * percent;
}

float shortestTurn(float degrees) {
    // The remainder keeps the sign of the input and lies strictly between -360 and 360, so one
    // correction by a full turn is enough to reach -180 to 180. A step from 350 to 10 is -340,
    // which becomes 20. A half turn keeps its direction.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

} // namespace

// Keeps a reference to data, which must therefore outlive the pose. The arrays are sized first
// because the setup methods loop over their sizes, and the world transforms come last because they
// need the local values.
SkeletonPose::SkeletonPose(const SkeletonData& data) : data_(data) {
    bones.resize(data.bones.size());
    slots.resize(data.slots.size());
    setBonesToSetupPose();
    setSlotsToSetupPose();
    updateWorldTransform();
}

// Restores local values only; world matrices stay as they were until updateWorldTransform runs.
void SkeletonPose::setBonesToSetupPose() {
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& d = data_.bones[i];
        BonePose& b = bones[i];
        b.x = d.x, b.y = d.y, b.rotation = d.rotation, b.scaleX = d.scaleX, b.scaleY = d.scaleY;
        b.shearX = d.shearX, b.shearY = d.shearY;
    }
}

void SkeletonPose::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = data_.slots[i].color;
        // The setup data names the attachment, while the pose keeps the pointer that the lookup
        // for this slot returns.
        slots[i].attachment = data_.findAttachment(int(i), data_.slots[i].attachment);
    }
}

void SkeletonPose::updateWorldTransform() {
    // A single pass suffices only if each parent has a lower index than its children; otherwise a
    // child would be combined with its parent's old matrix.
    for (size_t i = 0; i < bones.size(); ++i) {
        BonePose& b = bones[i];
        // The y axis gets its own angle, a quarter turn ahead of the x axis, so that shearing one
        // axis leaves the other alone. With no rotation or shear the local matrix is just scaleX
        // and scaleY on the diagonal.
        const float rotationY = (b.rotation + 90.0f + b.shearY) * kRadians;
        const float rotationX = (b.rotation + b.shearX) * kRadians;
        const float la = std::cos(rotationX) * b.scaleX, lb = std::cos(rotationY) * b.scaleY;
        const float lc = std::sin(rotationX) * b.scaleX, ld = std::sin(rotationY) * b.scaleY;
        const int parent = data_.bones[i].parent;
        // A negative parent marks a root, whose local matrix and position are already in skeleton
        // space.
        if (parent < 0) {
            b.a = la, b.b = lb, b.c = lc, b.d = ld;
            b.worldX = b.x, b.worldY = b.y;
            continue;
        }
        const BonePose& p = bones[size_t(parent)];
        // The parent's matrix carries the child's offset. With a parent at (10, 0) turned by 90
        // degrees, a child at x = 5, y = 0 lands at (10, 5).
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
    }
}

void SkeletonPose::attachmentCorners(size_t slot, Vec2 out[4]) const {
    // The slot must have an attachment, as the pointer is used without a check. Its offsets are in
    // the bone's space and come from bindAttachments.
    const RegionAttachment* a = slots[slot].attachment;
    const BonePose& b = bones[size_t(data_.slots[slot].bone)];
    for (int i = 0; i < 4; ++i) {
        const Vec2& o = a->offset[i];
        out[i] = Vec2(b.a * o.x + b.b * o.y + b.worldX, b.c * o.x + b.d * o.y + b.worldY);
    }
}

// Writes local values only, and leaves anything the clip has no timeline for unchanged. Before a
// timeline's first key the setup value is used.
void SkeletonPose::apply(const SkeletonClip& animation, float time) {
    for (const BoneTimeline& t : animation.bones) {
        const BoneData& setup = data_.bones[size_t(t.bone)];
        BonePose& b = bones[size_t(t.bone)];
        size_t i = 0;
        float p = 0.0f;
        const bool keyed = locate(t.keys, time, i, p);
        switch (t.type) {
        case BoneTimeline::Type::Rotate: {
            float angle = 0.0f;
            if (keyed) {
                const float from = t.keys[i].value[0];
                const float to = i + 1 < t.keys.size() ? t.keys[i + 1].value[0] : from;
                // Only the difference between keys is shortened, not the angles themselves.
                // Halfway from 350 to 10 gives 350 + 20 * 0.5 = 360, rather than swinging back
                // through 180.
                angle = from + shortestTurn(to - from) * p;
            }
            b.rotation = setup.rotation + angle;
            break;
        }
        case BoneTimeline::Type::Translate:
            b.x = setup.x + (keyed ? lerpKey(t.keys, i, p, 0) : 0.0f);
            b.y = setup.y + (keyed ? lerpKey(t.keys, i, p, 1) : 0.0f);
            break;
        case BoneTimeline::Type::Scale:
            // Scale keys are factors, so the neutral value before the first key is 1, not 0 as for
            // the added kinds.
            b.scaleX = setup.scaleX * (keyed ? lerpKey(t.keys, i, p, 0) : 1.0f);
            b.scaleY = setup.scaleY * (keyed ? lerpKey(t.keys, i, p, 1) : 1.0f);
            break;
        case BoneTimeline::Type::Shear:
            b.shearX = setup.shearX + (keyed ? lerpKey(t.keys, i, p, 0) : 0.0f);
            b.shearY = setup.shearY + (keyed ? lerpKey(t.keys, i, p, 1) : 0.0f);
            break;
        }
    }
    for (const ColorTimeline& t : animation.colors) {
        size_t i = 0;
        float p = 0.0f;
        SlotPose& s = slots[size_t(t.slot)];
        if (!locate(t.keys, time, i, p)) {
            s.color = data_.slots[size_t(t.slot)].color;
            continue;
        }
        // Colour keys replace the setup colour outright; they are not combined with it.
        s.color = {lerpKey(t.keys, i, p, 0), lerpKey(t.keys, i, p, 1), lerpKey(t.keys, i, p, 2),
                   lerpKey(t.keys, i, p, 3)};
    }
    for (const AttachmentTimeline& t : animation.attachments) {
        const std::string* name = &data_.slots[size_t(t.slot)].attachment;
        for (const auto& [keyTime, keyName] : t.keys) {
            // Attachments switch without blending: the last key not later than time wins. Stopping
            // here relies on the keys being in ascending time order.
            if (keyTime > time) break;
            name = &keyName;
        }
        slots[size_t(t.slot)].attachment = data_.findAttachment(t.slot, *name);
    }
}

// Undoes apply for the kinds of value this clip has timelines for, whatever their key times. Other
// values, such as those set by another clip, stay. World matrices need updateWorldTransform
// afterwards.
void SkeletonPose::resetKeyedValues(const SkeletonClip& animation) {
    for (const BoneTimeline& t : animation.bones) {
        const BoneData& d = data_.bones[size_t(t.bone)];
        BonePose& b = bones[size_t(t.bone)];
        switch (t.type) {
        case BoneTimeline::Type::Rotate: b.rotation = d.rotation; break;
        case BoneTimeline::Type::Translate: b.x = d.x, b.y = d.y; break;
        case BoneTimeline::Type::Scale: b.scaleX = d.scaleX, b.scaleY = d.scaleY; break;
        case BoneTimeline::Type::Shear: b.shearX = d.shearX, b.shearY = d.shearY; break;
        }
    }
    for (const ColorTimeline& t : animation.colors) slots[size_t(t.slot)].color = data_.slots[size_t(t.slot)].color;
    for (const AttachmentTimeline& t : animation.attachments)
        slots[size_t(t.slot)].attachment = data_.findAttachment(t.slot, data_.slots[size_t(t.slot)].attachment);
}

} // namespace wf
