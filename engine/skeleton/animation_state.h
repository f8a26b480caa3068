// Animations on tracks. Each track plays one animation (looping or held on
// its last frame) and a queue of animations that follow it; tracks apply in
// order, so a higher track overrides what a lower one keys. No cross-fading:
// a new animation takes over at once.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/skeleton/skeleton_pose.h"

namespace wf {

class AnimationState {
public:
    void setAnimation(int track, const SkeletonClip* animation, bool loop, SkeletonPose& pose);
    // Queues after the track's last entry: it starts `delay` seconds after that
    // one ends (a looping one ends with its current round). On an idle track
    // it starts `delay` seconds from now.
    void addAnimation(int track, const SkeletonClip* animation, bool loop, float delay);
    void clearTrack(int track, SkeletonPose& pose);
    void clearTracks(SkeletonPose& pose);
    // The animation the track plays now (null while idle or waiting for its delay).
    const SkeletonClip* current(int track) const;

    // Advances every track by dt x time scale, moving on to queued entries.
    void update(float dt, SkeletonPose& pose);
    // Sets the pose from every track's current animation (world transforms not updated).
    void apply(SkeletonPose& pose) const;
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

private:
    struct Entry {
        const SkeletonClip* animation = nullptr;
        bool loop = false;
        float time = 0;       // seconds into the animation; negative while waiting
        float startAfter = 0; // queued: when the entry before it reaches this time
        float delay = 0;      // as asked: resolved into startAfter when the entry before starts
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };
    static float endOf(const Entry& entry);
    void takeOver(Track& track, Entry next, SkeletonPose& pose);

    std::map<int, Track> tracks_;
    float timeScale_ = 1.0f;
};

} // namespace wf
