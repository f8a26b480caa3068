// The four monkey skeletons as the game plays them: every animation the
// screens name is there, lasts a second or two and starts and ends in the
// rest pose (the screens queue the idle loop straight after it, and the rooms
// hold a one-shot's last frame); each shadow moves bone for bone with its
// monkey; the monkey stands on its origin at the height the screens expect.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"

namespace {

struct Pair {
    const char* monkey;
    const char* shadow;
    float height; // feet to the top of the head at scale 1, units
    std::vector<std::string> animations;
};

const Pair kPairs[] = {
    {"manky",
     "manky_Shodow",
     520.0f,
     {"idle_EB", "Happy", "Jump", "Looking_up_side_EB", "Looking_down_side_EB", "Looking_left_side_EB",
      "Looking_right_side_EB", "Tap_1", "Tap_2", "Tap_3", "Tap_4"}},
    {"Level_Monkey", "Level_Monkey_Shadow", 400.0f, {"Idle", "Tap_1", "Tap_2", "Left", "Right", "Up", "Down"}},
};

const char* const kBones[] = {"root", "body",  "head",  "face",       "eyes",      "mouth",      "ear_L",    "ear_R",
                              "tail", "leg_L", "leg_R", "upperarm_L", "forearm_L", "upperarm_R", "forearm_R"};

class MonkeySkeletons : public ::testing::Test {
protected:
    void SetUp() override {
        wf::Files::setSearchPaths({WF_TEST_RESOURCE_DIR});
        for (const Pair& p : kPairs)
            for (const char* base : {p.monkey, p.shadow})
                if (!std::filesystem::is_regular_file(std::string(WF_TEST_RESOURCE_DIR) + "/" + base + ".json"))
                    GTEST_SKIP() << base << ".json is not built";
    }
    void TearDown() override {
        nodes_.clear();
        wf::AutoreleasePool::drain();
        wf::TextureCache::removeAllTextures();
    }

    // The skeleton as the engine reads it, with its regions bound; `missing` counts attachments without a region.
    static wf::SkeletonData load(const std::string& base, int& missing) {
        wf::SkeletonData data;
        wf::Atlas atlas;
        std::string error;
        EXPECT_TRUE(atlas.parse(wf::Files::readText(base + ".atlas").value_or(""), error)) << base << ": " << error;
        EXPECT_TRUE(atlas.loadPages()) << base;
        EXPECT_TRUE(parseSkeletonJson(wf::Files::readText(base + ".json").value_or(""), 1.0f, data, error))
            << base << ": " << error;
        missing = bindAttachments(data, atlas);
        return data;
    }

    // One node per skeleton, reused: reading the JSON again for every pose would make the test slow.
    wf::SkeletonAnimation* posed(const std::string& base, const std::string& animation, float time) {
        auto& node = nodes_[base];
        if (!node) node = wf::SkeletonAnimation::create(base + ".json", base + ".atlas", 1.0f);
        node->setToSetupPose();
        EXPECT_TRUE(node->setAnimation(1, animation, false)) << base << " " << animation;
        node->updateAnimation(time);
        return node.get();
    }
    std::map<std::string, wf::RefPtr<wf::SkeletonAnimation>> nodes_;

    // Largest gap between two skeletons' bone world transforms (units; the 2x2 part scaled by 100).
    static float gap(wf::SkeletonAnimation* a, wf::SkeletonAnimation* b) {
        float worst = 0.0f;
        for (const char* bone : kBones) {
            wf::SkeletonAnimation::BoneWorld x{}, y{};
            if (!a->getBoneWorld(bone, x) || !b->getBoneWorld(bone, y)) return 1e9f;
            for (float d : {x.worldX - y.worldX, x.worldY - y.worldY, 100 * (x.a - y.a), 100 * (x.b - y.b),
                            100 * (x.c - y.c), 100 * (x.d - y.d)})
                worst = std::max(worst, std::fabs(d));
        }
        return worst;
    }
};

TEST_F(MonkeySkeletons, EveryNamedAnimationIsThereWithEveryPart) {
    for (const Pair& p : kPairs) {
        for (const char* base : {p.monkey, p.shadow}) {
            int missing = -1;
            const wf::SkeletonData data = load(base, missing);
            EXPECT_EQ(missing, 0) << base << ": attachments without a region draw nothing";
            EXPECT_EQ(data.animations.size(), p.animations.size()) << base;
            for (const std::string& name : p.animations) {
                const wf::SkeletonClip* clip = data.findAnimation(name);
                ASSERT_TRUE(clip) << base << " lacks " << name;
                EXPECT_GE(clip->duration, 0.9f) << base << " " << name;
                EXPECT_LE(clip->duration, 2.1f) << base << " " << name;
            }
        }
    }
}

// A jump at the start or the end would show each time the idle loop takes over.
TEST_F(MonkeySkeletons, AnimationsStartAndEndInTheRestPoseAndMoveBetween) {
    for (const Pair& p : kPairs) {
        int missing = 0;
        const wf::SkeletonData data = load(p.monkey, missing);
        // The rest pose: the same skeleton in a second node that plays nothing.
        wf::RefPtr<wf::SkeletonAnimation> still(
            wf::SkeletonAnimation::create(std::string(p.monkey) + ".json", std::string(p.monkey) + ".atlas", 1.0f));
        for (const std::string& name : p.animations) {
            const float duration = data.findAnimation(name)->duration;
            EXPECT_LT(gap(posed(p.monkey, name, 0.0f), still.get()), 0.5f)
                << p.monkey << " " << name << " starts off the rest pose";
            EXPECT_LT(gap(posed(p.monkey, name, duration), still.get()), 0.5f)
                << p.monkey << " " << name << " ends off the rest pose";
            float most = 0.0f;
            for (float f : {0.25f, 0.5f, 0.75f})
                most = std::max(most, gap(posed(p.monkey, name, duration * f), still.get()));
            EXPECT_GT(most, 8.0f) << p.monkey << " " << name << " hardly moves";
        }
    }
}

TEST_F(MonkeySkeletons, ShadowsMoveBoneForBoneWithTheirMonkey) {
    for (const Pair& p : kPairs) {
        for (const std::string& name : p.animations) {
            for (float time : {0.0f, 0.33f, 0.71f, 1.05f, 1.9f}) {
                wf::SkeletonAnimation* monkey = posed(p.monkey, name, time);
                wf::SkeletonAnimation* shadow = posed(p.shadow, name, time);
                EXPECT_LT(gap(monkey, shadow), 0.01f) << p.shadow << " " << name << " at " << time;
            }
        }
    }
}

// The screens place the node at the monkey's feet; the title and the rooms size their layouts by its height.
TEST_F(MonkeySkeletons, TheMonkeyStandsOnItsOriginAtItsHeight) {
    for (const Pair& p : kPairs) {
        wf::RefPtr<wf::SkeletonAnimation> monkey(
            wf::SkeletonAnimation::create(std::string(p.monkey) + ".json", std::string(p.monkey) + ".atlas", 1.0f));
        const wf::Rect box = monkey->getBoundingBox();
        EXPECT_NEAR(box.getMinY(), 0.0f, 6.0f) << p.monkey << ": the feet are not at the origin";
        EXPECT_NEAR(box.size.height, p.height, p.height * 0.06f) << p.monkey;
        // The tail curls out to the right; the feet are centred on the origin.
        EXPECT_LT(box.getMinX(), -0.15f * p.height) << p.monkey;
        EXPECT_GT(box.getMinX(), -0.3f * p.height) << p.monkey;
    }
}

} // namespace
