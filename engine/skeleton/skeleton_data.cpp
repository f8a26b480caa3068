// Lookups in the loaded skeleton and the easing of animation keys.
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

namespace wf {

namespace {

float bezier(float p1, float p2, float t) {
    // A cubic from 0 to 1 with inner control values p1 and p2.
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

} // namespace

float Curve::apply(float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    switch (type) {
    case Type::Linear: return percent;
    case Type::Stepped: return 0.0f;
    case Type::Bezier: break;
    }
    // x(t) rises monotonically (control x values lie in [0, 1]): bisect for t, then read y(t).
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (bezier(cx1, cx2, mid) < percent) lo = mid;
        else hi = mid;
    }
    return bezier(cy1, cy2, (lo + hi) * 0.5f);
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

const SkeletonClip* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonClip& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    if (slot < 0 || size_t(slot) >= skin.size() || name.empty()) return nullptr;
    auto it = skin[size_t(slot)].find(name);
    return it == skin[size_t(slot)].end() ? nullptr : &it->second;
}

} // namespace wf
