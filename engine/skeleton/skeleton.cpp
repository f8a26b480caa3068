// The skeleton node: loads data and atlas, keeps a pose and an animation
// state, advances them on its per-frame timer, and draws every slot's region
// as a textured quad in slot order (consecutive slots on the same page and
// blend share one draw call). The node's origin is the skeleton's root.
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_pose.h"
#include "engine/platform/files.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace wf {

namespace {

// A skeleton file read once: its atlas (with the page pictures) and its data,
// shared by every node made from the same files at the same scale. The rooms
// make their monkey anew on every visit; parsing the JSON was most of that.
struct LoadedSkeleton {
    Atlas atlas;
    // Constant once it is in the cache, as several nodes read it at once; what changes while
    // playing is in each node's own pose and state.
    SkeletonData data;
};

// Keyed by JSON name, atlas name and scale. The cache holds one share of each entry and every node
// using it another, which is how removeUnusedSkeletons() finds the idle ones.
std::map<std::string, std::shared_ptr<const LoadedSkeleton>>& loadedSkeletons() {
    static std::map<std::string, std::shared_ptr<const LoadedSkeleton>> cache;
    return cache;
}

// A skeleton's JSON and scale.
struct SkeletonFile {
    std::string json;
    float scale;
    // Has no atlas name, unlike the cache's key, since parsing needs only the JSON and the scale.
    // The scale is written with six decimals, so 0.5 gives "0.500000" and scales that agree to six
    // decimals share a key.
    std::string key() const { return json + '\n' + std::to_string(scale); }
};

// Parsing ahead: the skeleton files each screen made, the files queued for parsing,
// and their data once parsed (taken by the build, or dropped when a screen settles).
struct ParsingAhead {
    std::map<std::string, std::vector<SkeletonFile>> byScreen;
    std::vector<SkeletonFile> queued;
    // Data not yet bound to an atlas, under SkeletonFile::key().
    std::map<std::string, std::unique_ptr<SkeletonData>> parsed;
};

ParsingAhead& ahead() {
    static ParsingAhead a;
    return a;
}

// The cache's keys have the atlas name in the middle, so only the two ends are compared:
// "a.json\n" and "\n0.500000" match "a.json\na.atlas\n0.500000", whatever the atlas. The length
// test keeps both ends from matching the same newline.
bool alreadyLoaded(const SkeletonFile& file) {
    const std::string head = file.json + '\n', tail = '\n' + std::to_string(file.scale);
    for (const auto& entry : loadedSkeletons()) {
        const std::string& key = entry.first;
        if (key.size() >= head.size() + tail.size() && key.compare(0, head.size(), head) == 0 &&
            key.compare(key.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

// Remembers a skeleton file for `screen`, once.
void rememberFor(const std::string& screen, const SkeletonFile& file) {
    std::vector<SkeletonFile>& files = ahead().byScreen[screen];
    for (const SkeletonFile& f : files)
        if (f.json == file.json && f.scale == file.scale) return;
    files.push_back(file);
}

// Notes a skeleton file for the screen being built, if one is.
void noteForScreen(const SkeletonFile& file) {
    const std::string& screen = PicturePrefetch::screenBeingNoted();
    if (!screen.empty()) rememberFor(screen, file);
}

// Reads the files (logging what fails), or null.
std::shared_ptr<const LoadedSkeleton> readSkeleton(const std::string& jsonFile, const std::string& atlasFile,
                                                   float scale) {
    auto loaded = std::make_shared<LoadedSkeleton>();
    std::string error;
    auto atlasText = Files::readText(atlasFile);
    if (!atlasText || !loaded->atlas.parse(*atlasText, error)) {
        log("SkeletonAnimation: cannot read atlas %s: %s", atlasFile.c_str(), atlasText ? error.c_str() : "missing");
        return nullptr;
    }
    const size_t slash = atlasFile.rfind('/');
    // The pages are loaded before bindAttachments() is called, because the textures, and the
    // coordinates on pages whose size the text left out, exist only from then on. A missing page
    // is logged but does not fail the skeleton; draw() passes over attachments without a texture.
    loaded->atlas.loadPages(slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1));
    const SkeletonFile file{jsonFile, scale};
    // Data parsed ahead is moved out and its entry erased, so it serves one build; the same JSON
    // with another atlas is parsed again. It still has to be bound here, as no atlas was known
    // when it was parsed.
    if (auto it = ahead().parsed.find(file.key()); it != ahead().parsed.end()) {
        loaded->data = std::move(*it->second);
        ahead().parsed.erase(it);
        if (int missing = bindAttachments(loaded->data, loaded->atlas))
            log("SkeletonAnimation: %d attachments of %s have no region in %s", missing, jsonFile.c_str(),
                atlasFile.c_str());
        return loaded;
    }
    auto jsonText = Files::readText(jsonFile);
    if (!jsonText || !parseSkeletonJson(*jsonText, scale, loaded->data, error)) {
        log("SkeletonAnimation: cannot read skeleton %s: %s", jsonFile.c_str(), jsonText ? error.c_str() : "missing");
        return nullptr;
    }
    if (int missing = bindAttachments(loaded->data, loaded->atlas))
        log("SkeletonAnimation: %d attachments of %s have no region in %s", missing, jsonFile.c_str(),
            atlasFile.c_str());
    return loaded;
}

} // namespace

// Only queues the files; each call of parseNextAhead() then parses at most one. A screen that has
// noted no skeletons queues nothing.
void SkeletonAnimation::parseAheadFor(const std::string& screen) {
    auto it = ahead().byScreen.find(screen);
    if (it == ahead().byScreen.end()) return;
    for (const SkeletonFile& file : it->second) ahead().queued.push_back(file);
}

void SkeletonAnimation::expectFor(const std::string& screen, const std::string& jsonFile, float scale) {
    rememberFor(screen, {jsonFile, scale});
}

std::vector<std::pair<std::string, float>> SkeletonAnimation::filesAheadOf(const std::string& screen) {
    std::vector<std::pair<std::string, float>> files;
    if (auto it = ahead().byScreen.find(screen); it != ahead().byScreen.end())
        for (const SkeletonFile& file : it->second) files.emplace_back(file.json, file.scale);
    return files;
}

// Skeletons already in the cache stay; only the notes and the work ahead go.
void SkeletonAnimation::forgetScreens() {
    ahead().byScreen.clear();
    ahead().queued.clear();
    ahead().parsed.clear();
}

void SkeletonAnimation::parseNextAhead() {
    ParsingAhead& a = ahead();
    while (!a.queued.empty()) {
        // A copy, since the erase below destroys the queue's element.
        const SkeletonFile file = a.queued.front();
        a.queued.erase(a.queued.begin());
        const std::string key = file.key();
        // Files already parsed or loaded are passed over without ending the call, so it goes on to
        // one that needs work.
        if (a.parsed.count(key)) continue;
        if (alreadyLoaded(file)) continue;
        auto text = Files::readText(file.json);
        auto data = std::make_unique<SkeletonData>();
        std::string error;
        // A failure is not logged or remembered here: readSkeleton() finds no entry, reads the
        // file itself and logs the error.
        if (text && parseSkeletonJson(*text, file.scale, *data, error)) a.parsed[key] = std::move(data);
        return; // one file a frame
    }
}

void SkeletonAnimation::removeUnusedSkeletons() {
    ahead().parsed.clear(); // the screen that asked for them is built
    ahead().queued.clear();
    auto& cache = loadedSkeletons();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means that only the cache holds the skeleton, as each node keeps its share
        // in Impl::loaded.
        if (it->second.use_count() == 1) it = cache.erase(it);
        else ++it;
    }
}

int SkeletonAnimation::loadedSkeletonCount() { return int(loadedSkeletons().size()); }

struct SkeletonAnimation::Impl {
    // Keeps the shared data alive while this node's state points at clips in it, even after the
    // cache has let go of the entry.
    std::shared_ptr<const LoadedSkeleton> loaded;
    // Null until initWithFiles() has run. After that it can be read without asking isLoaded(), as
    // lookups in `none` simply find nothing.
    const SkeletonData* data = nullptr; // the loaded data, or `none` below
    SkeletonData none;
    std::unique_ptr<SkeletonPose> pose;
    AnimationState state;
    std::vector<Vertex> vertices;
    // Kept from draw to draw and only ever extended, because each quad's six indices depend on its
    // position alone.
    std::vector<uint16_t> indices;

    // The tracks write the pose first and the world transforms are worked out from it after, so
    // the order matters. Called after each change of the current animation or its time, which lets
    // getBoneWorld() and getContentRect() answer for the new pose without waiting for a frame.
    void refresh() {
        state.apply(*pose);
        pose->updateWorldTransform();
    }
};

SkeletonAnimation::SkeletonAnimation() : impl_(std::make_unique<Impl>()) {}

SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    node->init();
    // The result is ignored on purpose of the return value: the caller gets a node even when
    // loading fails, one that draws nothing and whose isLoaded() is false.
    node->initWithFiles(jsonFile, atlasFile, scale);
    node->autorelease();
    return node;
}

bool SkeletonAnimation::initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    // A fresh Impl drops the old pose, tracks and share of the loaded data together, so no track
    // is left pointing at clips of the previous skeleton.
    impl_ = std::make_unique<Impl>();
    impl_->data = &impl_->none;
    // Noted before the cache is looked up, so a screen remembers its skeletons even when they are
    // already loaded.
    noteForScreen({jsonFile, scale});
    const std::string key = jsonFile + '\n' + atlasFile + '\n' + std::to_string(scale);
    auto& cache = loadedSkeletons();
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto loaded = readSkeleton(jsonFile, atlasFile, scale);
        if (!loaded) return false; // not kept: the next try reads (and logs) again
        it = cache.emplace(key, std::move(loaded)).first;
    }
    impl_->loaded = it->second;
    impl_->data = &impl_->loaded->data;
    impl_->pose = std::make_unique<SkeletonPose>(*impl_->data);
    return true;
}

bool SkeletonAnimation::isLoaded() const { return impl_->pose != nullptr; }

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!isLoaded()) return false;
    const SkeletonClip* animation = impl_->data->findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: no animation %s", name.c_str());
        return false;
    }
    impl_->state.setAnimation(track, animation, loop, *impl_->pose);
    // Poses the skeleton at once, so that a draw before the next timer tick shows the new
    // animation.
    impl_->refresh();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!isLoaded()) return false;
    const SkeletonClip* animation = impl_->data->findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: no animation %s", name.c_str());
        return false;
    }
    // No refresh here: a queued animation changes nothing yet, and one put on an idle track shows
    // from the next update.
    impl_->state.addAnimation(track, animation, loop, delay);
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    if (!isLoaded()) return;
    impl_->state.clearTrack(track, *impl_->pose);
    // Applies the remaining tracks again, so values that the cleared track had overridden come
    // back from the tracks below.
    impl_->refresh();
}

void SkeletonAnimation::clearTracks() {
    if (!isLoaded()) return;
    impl_->state.clearTracks(*impl_->pose);
    impl_->refresh();
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const SkeletonClip* animation = impl_->state.current(track);
    return animation ? animation->name : "";
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return impl_->data->findAnimation(name); }

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const SkeletonClip& a : impl_->data->animations) names.push_back(a.name);
    return names;
}

void SkeletonAnimation::setTimeScale(float scale) { impl_->state.setTimeScale(scale); }

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    if (!isLoaded()) return;
    impl_->pose->setBonesToSetupPose();
    // The tracks are not applied here, so a playing animation writes its keyed values over the
    // setup pose at the next update.
    impl_->pose->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    if (isLoaded()) impl_->pose->setSlotsToSetupPose();
}

bool SkeletonAnimation::getBoneWorld(const std::string& bone, BoneWorld& out) const {
    if (!isLoaded()) return false;
    int index = impl_->data->findBone(bone);
    if (index < 0) return false;
    const BonePose& b = impl_->pose->bones[size_t(index)];
    // Taken from the pose alone: the node's own position, scale and rotation are not included.
    out = {b.a, b.b, b.c, b.d, b.worldX, b.worldY};
    return true;
}

Rect SkeletonAnimation::getContentRect() const {
    if (!isLoaded()) return Rect();
    // Starts inside out, minimum above maximum, so the first corner sets all four sides.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    const SkeletonPose& pose = *impl_->pose;
    for (size_t i = 0; i < pose.slots.size(); ++i) {
        if (!pose.slots[i].attachment) continue;
        Vec2 corners[4];
        pose.attachmentCorners(i, corners);
        for (const Vec2& c : corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
    }
    // Still inside out when no slot has an attachment; the result is then an empty rectangle.
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void SkeletonAnimation::updateAnimation(float dt) {
    if (!isLoaded()) return;
    impl_->state.update(dt, *impl_->pose);
    impl_->refresh();
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate([this](float dt) { updateAnimation(dt); }, "SkeletonAnimation::updateAnimation");
}

void SkeletonAnimation::draw(const DrawContext& context) {
    if (!isLoaded() || !context.renderer) return;
    Impl& s = *impl_;
    const SkeletonPose& pose = *s.pose;
    // A node opacity of 128 under a parent's 0.5 gives about 0.25.
    const float opacity = context.parentOpacity * float(opacity_) / 255.0f;
    const Color4F tint{color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f, opacity};
    Texture* batchTexture = nullptr;
    BlendFunc batchBlend;
    auto flush = [&]() {
        // Adds indices for quads that have none yet: the second quad starts at base 6 / 6 * 4 = 4
        // and gets 4, 5, 6, 4, 6, 7. There may be more indices than this batch needs, so the draw
        // call below takes its count from the vertices.
        while (s.indices.size() < s.vertices.size() / 4 * 6) {
            const uint16_t base = uint16_t(s.indices.size() / 6 * 4);
            for (uint16_t offset : {0, 1, 2, 0, 2, 3}) s.indices.push_back(uint16_t(base + offset));
        }
        if (!s.vertices.empty() && batchTexture)
            context.renderer->drawTriangles(batchTexture, s.vertices.data(), int(s.vertices.size()), s.indices.data(),
                                            int(s.vertices.size() / 4 * 6), batchBlend);
        s.vertices.clear();
    };
    for (size_t i = 0; i < pose.slots.size(); ++i) {
        const RegionAttachment* a = pose.slots[i].attachment;
        // A skipped slot does not end the batch, so its neighbours can still share a draw call.
        if (!a || !a->texture) continue;
        const BlendFunc& blend = s.data->slots[i].blend;
        // Indices are 16 bits wide, so a batch is closed at 60000 vertices and its highest index
        // is 59999. The first drawn slot always gets in here, as batchTexture is still null; that
        // flush draws nothing.
        if (a->texture.get() != batchTexture || !(blend == batchBlend) || s.vertices.size() >= 60000) {
            // Must come before the two assignments, because flush() reads the texture and blend of
            // the batch being closed.
            flush();
            batchTexture = a->texture.get();
            batchBlend = blend;
        }
        const Color4F& c = pose.slots[i].color;
        const Color4F colour{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        Vec2 corners[4];
        pose.attachmentCorners(i, corners);
        // Corner k goes with uv[k], and the index pattern expects the corners in order round the
        // quad. Positions are transformed here, so quads of different slots can go into one call.
        for (int k = 0; k < 4; ++k) s.vertices.push_back({context.toWorld.apply(corners[k]), a->uv[k], colour});
    }
    // The last batch has no following slot to close it.
    flush();
}

void SkeletonAnimation::describe(nlohmann::json& out) const {
    Node::describe(out);
    // Reports track 1 only; the text is empty while that track is idle or waiting out a delay.
    out["animation"] = getCurrentAnimationName(1);
}

} // namespace wf
