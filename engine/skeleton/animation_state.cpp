// Track bookkeeping. A queued entry's start is fixed relative to the entry
// before it, when that one becomes current, so a chain of queued animations
// plays back to back with the frames' leftover time carried over.
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

namespace wf {

// Finds the time, on the entry's own clock, at which a follower may start. A loop ends at the next
// round boundary after its current time: with a duration of 2 and time 5 that is 2 * (1 + 2) = 6.
// An entry without length ends at once, and one still waiting (negative time) counts as being at
// 0.
float AnimationState::endOf(const Entry& entry) {
    const float duration = entry.animation ? entry.animation->duration : 0.0f;
    if (duration <= 0.0f) return std::max(entry.time, 0.0f);
    if (entry.loop) return duration * (1.0f + std::floor(std::max(entry.time, 0.0f) / duration));
    return std::max(duration, entry.time);
}

void AnimationState::takeOver(Track& track, Entry next, SkeletonPose& pose) {
    // This has to come before track.current is overwritten, as it needs the clip that is leaving.
    if (track.playing && track.current.animation) pose.resetKeyedValues(*track.current.animation);
    track.current = next;
    track.playing = true;
    if (!track.queue.empty()) {
        Entry& following = track.queue.front();
        // Only the front entry gets its start here; those behind it wait until their own
        // predecessor becomes current, because a loop's end depends on the time it was taken over
        // at. A one-shot of 2 s followed with a delay of 0.5 gives 2.5.
        following.startAfter = endOf(track.current) + following.delay;
    }
}

void AnimationState::setAnimation(int track, const SkeletonClip* animation, bool loop, SkeletonPose& pose) {
    if (!animation) return;
    Track& t = tracks_[track];
    t.queue.clear();
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    takeOver(t, entry, pose);
}

void AnimationState::addAnimation(int track, const SkeletonClip* animation, bool loop, float delay) {
    if (!animation) return;
    // A NaN or infinite delay would end up in startAfter, where the comparison in update() might
    // never come true and the queue would stall.
    if (!std::isfinite(delay)) delay = 0.0f;
    Track& t = tracks_[track];
    Entry entry;
    entry.animation = animation;
    entry.loop = loop;
    entry.delay = delay;
    if (!t.playing) {
        // An idle track: the entry becomes current and waits out its delay.
        entry.time = -std::max(delay, 0.0f);
        t.current = entry;
        t.playing = true;
        return;
    }
    const Entry& before = t.queue.empty() ? t.current : t.queue.back();
    // Behind other queued entries startAfter stays unset: takeOver() fills it in from `delay`
    // before update() compares it.
    if (t.queue.empty()) entry.startAfter = endOf(before) + delay;
    t.queue.push_back(entry);
}

void AnimationState::clearTrack(int track, SkeletonPose& pose) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    if (it->second.playing && it->second.current.animation) pose.resetKeyedValues(*it->second.current.animation);
    tracks_.erase(it);
}

void AnimationState::clearTracks(SkeletonPose& pose) {
    while (!tracks_.empty()) clearTrack(tracks_.begin()->first, pose);
}

const SkeletonClip* AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.playing || it->second.current.time < 0.0f) return nullptr;
    return it->second.current.animation;
}

void AnimationState::update(float dt, SkeletonPose& pose) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    dt *= timeScale_;
    // Written as a negation so that a NaN time scale stops here too. A zero or negative scale
    // pauses the tracks; they do not run backwards.
    if (!(dt > 0.0f)) return;
    for (auto& [index, track] : tracks_) {
        if (!track.playing) continue;
        track.current.time += dt;
        // A long frame can pass several entries, hence the loop; takeOver() sets the new front's
        // startAfter before it is tested again.
        while (!track.queue.empty() && track.current.time >= track.queue.front().startAfter) {
            Entry next = track.queue.front();
            track.queue.pop_front();
            // With startAfter 2 and the current entry at 2.2, the next one begins at 0.2, so no
            // time is lost at the seam.
            next.time = track.current.time - next.startAfter;
            takeOver(track, next, pose);
        }
    }
}

void AnimationState::apply(SkeletonPose& pose) const {
    for (const auto& [index, track] : tracks_) {
        const Entry& e = track.current;
        if (!track.playing || !e.animation || e.time < 0.0f) continue;
        float time = e.time;
        // A loop of 2 s at time 5 is posed at 1; at exactly 4 it is posed at 0, the start of a
        // round. A one-shot's time is passed on as it is, even beyond its duration.
        if (e.loop && e.animation->duration > 0.0f) time = std::fmod(time, e.animation->duration);
        pose.apply(*e.animation, time);
    }
}

} // namespace wf
