// Fuzz target: the skeleton JSON reader on arbitrary bytes; an accepted
// skeleton is bound to a small atlas, posed in the setup pose and played
// through every animation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_pose.h"

// Feeds the bytes to the JSON reader at scale 1 and stops at once if it refuses them. An accepted
// skeleton gets its attachments bound before the pose is made, then one AnimationState plays its
// clips in turn without being reset between them. The state is handed pointers into
// skeleton.animations, so that vector must stay unchanged while it plays.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::setLogToStderr(false);
    wf::SkeletonData skeleton;
    std::string error;
    if (!wf::parseSkeletonJson(std::string(reinterpret_cast<const char*>(data), size), 1.0f, skeleton, error)) return 0;
    // Parsed once and shared by all inputs. One region is rotated and the other has an original
    // size larger than its packed size.
    static wf::Atlas atlas = [] {
        wf::Atlas a;
        std::string e;
        a.parse("\npage.png\nsize: 64,64\nhead\n  rotate: true\n  xy: 0, 0\n  size: 20, 30\nbody\n  xy: 30, 0\n"
                "  size: 10, 10\n  orig: 12, 14\n  offset: 1, 2\n",
                e);
        return a;
    }();
    wf::bindAttachments(skeleton, atlas);
    wf::SkeletonPose pose(skeleton);
    wf::AnimationState state;
    for (const wf::SkeletonClip& animation : skeleton.animations) {
        state.setAnimation(0, &animation, true, pose);
        state.addAnimation(1, &animation, false, 0.1f);
        // Eight steps of 0.25 advance each clip's turn by 2 seconds.
        for (int frame = 0; frame < 8; ++frame) {
            state.update(0.25f, pose);
            state.apply(pose);
            pose.updateWorldTransform();
        }
    }
    for (size_t i = 0; i < pose.slots.size(); ++i) {
        wf::Vec2 corners[4];
        if (pose.slots[i].attachment) pose.attachmentCorners(i, corners);
    }
    return 0;
}
