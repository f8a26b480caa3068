// Skeleton JSON reader. nlohmann's non-throwing parser reads the text; every
// field is read through a typed accessor with the format's default, so a
// wrong type or a missing key never throws. A bone's parent must come before
// it, as the format guarantees; references to unknown bones, slots or parents
// make the file malformed.
#include "engine/skeleton/skeleton_json.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/skeleton/atlas.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

using nlohmann::json;

// Objects and arrays count together, so 64 of them open at once pass and one more is refused.
constexpr int kMaxDepth = 64;
// The largest magnitude num() lets through, and the cap on a curve's y control values. num()
// clamps before its callers apply the load scale, so a scaled length may still exceed it.
constexpr float kLimit = 1.0e6f;

// Deeper nesting than any skeleton has is refused before parsing.
bool nestingWithin(const std::string& text, int limit) {
    int depth = 0;
    // Brackets inside a string are plain text and must not count: {"a":"[[["} has depth 1.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // True only means the depth stayed within the limit. Whether the brackets match is left to the
    // parser.
    return true;
}

// Gives the fallback when j is no object, the key is absent or the value is no number. The value
// is clamped as a double before it is narrowed, so 1e300 becomes 1e6 instead of overflowing the
// float.
float num(const json& j, const char* key, float fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    if (!std::isfinite(v)) return fallback;
    return float(std::clamp(v, double(-kLimit), double(kLimit)));
}

// Returns a copy, which may outlive j. The fallback stands in for a missing key or another type,
// null included, but not for an empty string: "" in the file comes back as "".
std::string str(const json& j, const char* key, const std::string& fallback = "") {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Gives a reference into j, or to one shared null value when there is nothing to find, so j must
// outlive the result. The null is neither object nor array, so lookups can be chained and the
// callers' type tests simply skip it.
const json& member(const json& j, const char* key) {
    static const json null;
    if (!j.is_object()) return null;
    auto it = j.find(key);
    return it == j.end() ? null : *it;
}

// "rrggbbaa" (or "rrggbb") to a colour; white when malformed.
Color4F parseColour(const std::string& hex) {
    if (hex.size() != 8 && hex.size() != 6) return {};
    // Alpha starts at 1 and six digits never reach it: "ff8000" gives 1, 128/255 (about 0.5), 0
    // and alpha 1.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'       ? c - 'a' + 10
                : c >= 'A' && c <= 'F'       ? c - 'A' + 10
                                             : -1;
            // One bad digit drops the whole colour, including channels already read.
            if (digit < 0) return {};
            value = value * 16 + unsigned(digit);
        }
        channel[i] = float(value) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// A key without a usable "curve" keeps the default Linear type.
Curve parseCurve(const json& key) {
    Curve curve;
    const json& c = member(key, "curve");
    if (c.is_string() && c.get<std::string>() == "stepped") {
        curve.type = Curve::Type::Stepped;
    } else if (c.is_array() && c.size() >= 4 &&
               std::all_of(c.begin(), c.begin() + 4, [](const json& v) { return v.is_number(); })) {
        curve.type = Curve::Type::Bezier;
        curve.cx1 = c[0].get<float>();
        curve.cy1 = c[1].get<float>();
        curve.cx2 = c[2].get<float>();
        curve.cy2 = c[3].get<float>();
    } else if (c.is_number()) { // the later 3.x spelling: "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2
        curve.type = Curve::Type::Bezier;
        curve.cx1 = c.get<float>();
        // In this spelling the other three numbers sit beside "curve" in the key itself. Those
        // left out take the defaults: "curve": 0.25 alone gives (0.25, 0) and (1, 1).
        curve.cy1 = num(key, "c2", 0.0f);
        curve.cx2 = num(key, "c3", 1.0f);
        curve.cy2 = num(key, "c4", 1.0f);
    }
    if (curve.type == Curve::Type::Bezier) {
        // Time must run forwards along the curve; values may overshoot.
        curve.cx1 = std::clamp(std::isfinite(curve.cx1) ? curve.cx1 : 0.0f, 0.0f, 1.0f);
        // Curve::apply bisects on x and needs it to rise, hence the 0 to 1 range. The finite test
        // comes first because std::clamp would pass a NaN through.
        curve.cx2 = std::clamp(std::isfinite(curve.cx2) ? curve.cx2 : 1.0f, 0.0f, 1.0f);
        if (!std::isfinite(curve.cy1)) curve.cy1 = 0.0f;
        if (!std::isfinite(curve.cy2)) curve.cy2 = 1.0f;
        curve.cy1 = std::clamp(curve.cy1, -kLimit, kLimit);
        curve.cy2 = std::clamp(curve.cy2, -kLimit, kLimit);
    }
    return curve;
}

// Stable, so keys with equal times stay in file order. The callers then take the last key's time
// as the latest.
void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Adds one timeline to anim for each bone and type that has keys, and raises its duration to cover
// them. The bones must already be in data, since names become indices here. An absent section
// counts as success; an unknown name sets error and returns false.
bool readBoneTimelines(const json& bones, const SkeletonData& data, float scale, SkeletonClip& anim,
                       std::string& error) {
    if (!bones.is_object()) return true;
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        int bone = data.findBone(it.key());
        if (bone < 0) {
            error = "animation " + anim.name + " keys unknown bone " + it.key();
            return false;
        }
        static const std::pair<const char*, BoneTimeline::Type> kTypes[] = {
            {"rotate", BoneTimeline::Type::Rotate},
            {"translate", BoneTimeline::Type::Translate},
            {"scale", BoneTimeline::Type::Scale},
            {"shear", BoneTimeline::Type::Shear}};
        for (auto [name, type] : kTypes) {
            const json& frames = member(*it, name);
            // An empty list must be skipped, because keys.back() below needs at least one key.
            if (!frames.is_array() || frames.empty()) continue;
            BoneTimeline timeline;
            timeline.type = type;
            timeline.bone = bone;
            // A scale key that omits an axis leaves it at 1; with 0 the bone would collapse along
            // that axis.
            const float fallback = type == BoneTimeline::Type::Scale ? 1.0f : 0.0f;
            for (const json& frame : frames) {
                Key key;
                // A key without a time sits at 0, and negative times are raised to 0.
                key.time = std::max(0.0f, num(frame, "time", 0.0f));
                key.curve = parseCurve(frame);
                if (type == BoneTimeline::Type::Rotate) {
                    // Either spelling is read, and "angle" wins when both are present.
                    key.value[0] = num(frame, "angle", num(frame, "value", 0.0f));
                } else {
                    // Only translation is a length. With a load scale of 0.5 a translate x of 40
                    // becomes 20, while a scale x of 2 stays 2.
                    const float s = type == BoneTimeline::Type::Translate ? scale : 1.0f;
                    key.value[0] = num(frame, "x", fallback) * s;
                    key.value[1] = num(frame, "y", fallback) * s;
                }
                timeline.keys.push_back(key);
            }
            sortKeys(timeline.keys);
            anim.duration = std::max(anim.duration, timeline.keys.back().time);
            anim.bones.push_back(std::move(timeline));
        }
    }
    return true;
}

// The slot counterpart of readBoneTimelines, with the same results on absent sections and unknown
// names. The slots must be loaded first.
bool readSlotTimelines(const json& slots, const SkeletonData& data, SkeletonClip& anim, std::string& error) {
    if (!slots.is_object()) return true;
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        int slot = data.findSlot(it.key());
        if (slot < 0) {
            error = "animation " + anim.name + " keys unknown slot " + it.key();
            return false;
        }
        const json& colours = member(*it, "color");
        if (colours.is_array() && !colours.empty()) {
            ColorTimeline timeline;
            timeline.slot = slot;
            for (const json& frame : colours) {
                Key key;
                key.time = std::max(0.0f, num(frame, "time", 0.0f));
                key.curve = parseCurve(frame);
                Color4F c = parseColour(str(frame, "color", "ffffffff"));
                // The order r, g, b, a is the one Key::value prescribes for colours.
                key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
                timeline.keys.push_back(key);
            }
            sortKeys(timeline.keys);
            anim.duration = std::max(anim.duration, timeline.keys.back().time);
            anim.colors.push_back(std::move(timeline));
        }
        const json& names = member(*it, "attachment");
        if (names.is_array() && !names.empty()) {
            AttachmentTimeline timeline;
            timeline.slot = slot;
            // A missing or null name reads as "", which the timeline takes as no attachment from
            // that time on.
            for (const json& frame : names)
                timeline.keys.emplace_back(std::max(0.0f, num(frame, "time", 0.0f)), str(frame, "name"));
            // Compares times only. Comparing whole pairs would put names sharing a time in
            // alphabetical order instead of file order.
            std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            anim.duration = std::max(anim.duration, timeline.keys.back().first);
            anim.attachments.push_back(std::move(timeline));
        }
    }
    return true;
}

// Needs out.skin to hold one map per slot already, as it is indexed by slot below. It fills in
// only the placement; the corners, texture coordinates and texture come from bindAttachments.
void readSkinAttachments(const json& attachments, float scale, SkeletonData& out) {
    if (!attachments.is_object()) return;
    for (auto slotIt = attachments.begin(); slotIt != attachments.end(); ++slotIt) {
        int slot = out.findSlot(slotIt.key());
        if (slot < 0 || !slotIt->is_object()) continue; // a skin entry for a slot we lack draws nothing
        for (auto it = slotIt->begin(); it != slotIt->end(); ++it) {
            const std::string type = str(*it, "type", "region");
            if (type != "region") continue; // meshes, bounding boxes, paths: not drawn by us
            RegionAttachment a;
            // The atlas region to look up: "path", else "name", else the entry's own key. An entry
            // "hand" with path "arms/open" is bound to region "arms/open".
            a.name = str(*it, "path", str(*it, "name", it.key()));
            a.x = num(*it, "x", 0) * scale;
            a.y = num(*it, "y", 0) * scale;
            a.rotation = num(*it, "rotation", 0);
            a.scaleX = num(*it, "scaleX", 1);
            a.scaleY = num(*it, "scaleY", 1);
            a.width = num(*it, "width", 32) * scale;
            a.height = num(*it, "height", 32) * scale;
            // Stored under the entry's key, not a.name, because slots and attachment timelines
            // refer to that key. A later entry with the same key replaces the earlier one.
            out.skin[size_t(slot)][it.key()] = std::move(a);
        }
    }
}

} // namespace

// Reads bones, slots, skin and animations in that order, since each part resolves names against
// those before it. Whatever out held is dropped first. On false, error is set and out may be
// partly filled, so it should not be used.
bool parseSkeletonJson(const std::string& text, float scale, SkeletonData& out, std::string& error) {
    out = SkeletonData();
    // A zero, negative or non-finite scale is treated as 1.
    if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
    if (!nestingWithin(text, kMaxDepth)) {
        error = "nested too deeply";
        return false;
    }
    // With exceptions switched off, bad text gives a discarded value, which the next line tests.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const json& skeleton = member(root, "skeleton");
    out.width = num(skeleton, "width", 0) * scale;
    out.height = num(skeleton, "height", 0) * scale;

    const json& bones = member(root, "bones");
    if (!bones.is_array() || bones.empty()) {
        error = "no bones";
        return false;
    }
    for (const json& b : bones) {
        BoneData bone;
        bone.name = str(b, "name");
        // Names must be unique because findBone returns the first match, so a second bone of that
        // name could never be reached.
        if (bone.name.empty() || out.findBone(bone.name) >= 0) {
            error = "a bone without a name, or twice the same name";
            return false;
        }
        std::string parent = str(b, "parent");
        if (!parent.empty()) {
            // Only bones already read can be found, so a parent's index is always lower than its
            // child's and one forward pass meets parents first.
            bone.parent = out.findBone(parent);
            if (bone.parent < 0) {
                error = "bone " + bone.name + " has unknown parent " + parent;
                return false;
            }
        } else if (!out.bones.empty()) {
            // Only the first bone may lack a parent, which leaves exactly one root at index 0.
            error = "bone " + bone.name + " has no parent";
            return false;
        }
        bone.length = num(b, "length", 0) * scale;
        bone.x = num(b, "x", 0) * scale;
        bone.y = num(b, "y", 0) * scale;
        bone.rotation = num(b, "rotation", 0);
        bone.scaleX = num(b, "scaleX", 1);
        bone.scaleY = num(b, "scaleY", 1);
        bone.shearX = num(b, "shearX", 0);
        bone.shearY = num(b, "shearY", 0);
        out.bones.push_back(std::move(bone));
    }

    const json& slots = member(root, "slots");
    if (slots.is_array()) {
        for (const json& s : slots) {
            SlotData slot;
            slot.name = str(s, "name");
            // A missing "bone" reads as "", which no bone is named, so it gives -1 and fails below
            // like an unknown one.
            slot.bone = out.findBone(str(s, "bone"));
            if (slot.name.empty() || slot.bone < 0) {
                error = "slot " + slot.name + " has no bone";
                return false;
            }
            slot.color = parseColour(str(s, "color", "ffffffff"));
            slot.attachment = str(s, "attachment");
            const std::string blend = str(s, "blend", "normal");
            // "normal" and unknown names keep the default blend of SlotData.
            if (blend == "additive") slot.blend = BlendFunc::additive();
            else if (blend == "multiply") slot.blend = {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
            else if (blend == "screen") slot.blend = {BlendFactor::One, BlendFactor::OneMinusSrcColor};
            out.slots.push_back(std::move(slot));
        }
    }
    // Every slot gets a map, even an empty one, before the attachments are stored by slot index.
    out.skin.resize(out.slots.size());

    const json& skins = member(root, "skins");
    // Skins come either as an object keyed by skin name or as an array of named skins with their
    // entries under "attachments". Only "default" is read from both.
    if (skins.is_object()) {
        readSkinAttachments(member(skins, "default"), scale, out);
    } else if (skins.is_array()) {
        for (const json& skin : skins)
            if (str(skin, "name") == "default") readSkinAttachments(member(skin, "attachments"), scale, out);
    }

    const json& animations = member(root, "animations");
    if (animations.is_object()) {
        // nlohmann's default object iterates in key order, so animations end up sorted by name,
        // not in file order.
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            SkeletonClip anim;
            anim.name = it.key();
            if (!readBoneTimelines(member(*it, "bones"), out, scale, anim, error)) return false;
            if (!readSlotTimelines(member(*it, "slots"), out, anim, error)) return false;
            out.animations.push_back(std::move(anim));
        }
    }
    return true;
}

// Run after parseSkeletonJson: works out each attachment's corners, texture coordinates and
// texture from its atlas region. Returns how many attachments found no usable region; those stay
// in the skin without a texture.
int bindAttachments(SkeletonData& data, const Atlas& atlas) {
    int missing = 0;
    for (auto& attachments : data.skin) {
        for (auto& [key, a] : attachments) {
            const AtlasRegion* region = atlas.findRegion(a.name);
            // The original size is a divisor below, so a region without a positive one counts as
            // missing.
            if (!region || region->originalWidth <= 0 || region->originalHeight <= 0) {
                ++missing;
                a.texture.reset();
                continue;
            }
            // The quad covers the region's packed pixels inside the attachment's
            // width x height box, placed where the stripped whitespace was.
            const float regionScaleX = a.width / float(region->originalWidth) * a.scaleX;
            const float regionScaleY = a.height / float(region->originalHeight) * a.scaleY;
            // The box is centred on the attachment's origin. With width 100, scaleX 1, original
            // width 50, offsetX 5 and packed width 40, the region scale is 2, left is -50 + 10 =
            // -40 and right is -40 + 80 = 40. A negative scaleX swaps the sides and mirrors the
            // picture.
            const float left = -a.width * 0.5f * a.scaleX + float(region->offsetX) * regionScaleX;
            const float bottom = -a.height * 0.5f * a.scaleY + float(region->offsetY) * regionScaleY;
            const float right = left + float(region->width) * regionScaleX;
            const float top = bottom + float(region->height) * regionScaleY;
            const float radians = a.rotation * 3.14159265358979f / 180.0f;
            const float cs = std::cos(radians), sn = std::sin(radians);
            // Bottom-left, bottom-right, top-right, top-left: the texture coordinates below must
            // follow the same order. Each corner is turned about the attachment's origin first and
            // moved by x, y after.
            const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
            for (int i = 0; i < 4; ++i)
                a.offset[i] =
                    Vec2(corners[i].x * cs - corners[i].y * sn + a.x, corners[i].x * sn + corners[i].y * cs + a.y);
            if (region->rotate) {
                // Turned counter-clockwise on the page: the picture's top edge lies along the region's left side.
                a.uv[0] = {region->u2, region->v2};
                // From top-left to top-right the picture runs from (u, v2) to (u, v), along the
                // region's left side.
                a.uv[1] = {region->u2, region->v};
                a.uv[2] = {region->u, region->v};
                a.uv[3] = {region->u, region->v2};
            } else {
                // Texture coordinates start at the top while the bone's space is y-up, so the
                // bottom corners take v2.
                a.uv[0] = {region->u, region->v2};
                a.uv[1] = {region->u2, region->v2};
                a.uv[2] = {region->u2, region->v};
                a.uv[3] = {region->u, region->v};
            }
            a.texture = atlas.pages()[size_t(region->page)].texture;
        }
    }
    return missing;
}

} // namespace wf
