// Skeletal animation: the common skeleton JSON (bones, slots, the default skin
// with region attachments, rotate/translate/scale/shear and slot colour and
// attachment timelines with linear, stepped and bezier curves) and its text
// atlas, drawn as textured geometry. Animations play on tracks.
// A missing or malformed skeleton or atlas gives an empty node and a log line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace wf {

class SkeletonData;

class SkeletonAnimation : public Node {
public:
    // Loads "x.json" with "x.atlas" (pages found next to the atlas by name); scale
    // multiplies every length of the skeleton. Never null: files that fail to
    // load give an empty node (isLoaded() false) and a log line.
    static SkeletonAnimation* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1.0f);
    ~SkeletonAnimation() override;
    bool initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool isLoaded() const;
    // Skeleton files are read once and shared; this forgets those no node uses now
    // (their page pictures go with them). Called at every scene change.
    static void removeUnusedSkeletons();
    // Skeleton files held read now.
    static int loadedSkeletonCount();
    // Skeletons ahead of a screen (as its pictures, picture_prefetch.h): the skeleton files
    // a screen's build made are remembered under the screen's name; parseAheadFor queues
    // their JSON, and parseNextAhead (once a frame) parses one of them, on the main thread,
    // between the tap and the build. Silent: a file that fails is left to create(), which
    // logs it as ever. What a build makes is the same either way.
    static void parseAheadFor(const std::string& screen);
    static void parseNextAhead();
    // A skeleton file `screen` is expected to make before it is first built in this run
    // (the game's shipped lists); what its builds make is added to these.
    static void expectFor(const std::string& screen, const std::string& jsonFile, float scale);
    // The skeleton files remembered for `screen` (JSON file and scale), in the order made.
    static std::vector<std::pair<std::string, float>> filesAheadOf(const std::string& screen);
    // Forgets every screen's skeleton files (the engine stops).
    static void forgetScreens();

    // Sets the animation of a track now (replacing what it plays). Returns false for an unknown name.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the track's current one (and after those queued
    // before it), starting `delay` seconds after the previous one ends. On an empty
    // track it starts after `delay`.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void clearTrack(int track);
    void clearTracks();
    // "" when the track plays nothing.
    std::string getCurrentAnimationName(int track) const;
    bool hasAnimation(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;

    void setTimeScale(float scale);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // World transform of a bone in the node's own coordinates (tests): a point
    // (x, y) of the bone lands at (a x + b y + worldX, c x + d y + worldY).
    struct BoneWorld {
        float a, b, c, d, worldX, worldY;
    };
    bool getBoneWorld(const std::string& bone, BoneWorld& out) const;

    // The box of the current pose in the node's own coordinates (empty when nothing is
    // drawn), so the bounding box and the dump follow the pose.
    Rect getContentRect() const override;
    // Advances the animation state by dt seconds times the time scale and poses the
    // skeleton (scheduled every frame while running; tests call it directly).
    void updateAnimation(float dt);
    void onEnter() override;
    void draw(const DrawContext& context) override;
    const char* kindName() const override { return "SkeletonAnimation"; }
    void describe(nlohmann::json& out) const override;

private:
    SkeletonAnimation();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wf
