// Skeletons on the small hand-written fixture (tests/engine/data/mini_skeleton.json):
// bone world transforms worked out by hand for linear, stepped, bezier and
// wrapping keys; queued animations; setup pose; the pose's bounding box; the
// rotated atlas region drawn the right way up; malformed files.
//
// The fixture: body (x 10, y 20, turned 90) under the root, arm (x 50) under
// body. In the setup pose body's world matrix is (a b c d) = (0 -1 1 0) at
// (10, 20) and arm's the same at (10, 70).
#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/skeleton/atlas.h"
#include "engine/canvas/png_encoder.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/platform/files.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/texture.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

class SkeletonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The atlas page: "body" white at (0, 0) 20 x 10; "hat" turned on the page at
        // (32, 0), 16 x 8 there, the picture's top half white (page left), bottom half black.
        wf::Image page;
        page.width = page.height = 64;
        page.pixels.assign(64 * 64 * 4, 0);
        auto paint = [&](int x0, int y0, int x1, int y1, uint8_t grey) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    uint8_t* p = page.at(x, y);
                    p[0] = p[1] = p[2] = grey;
                    p[3] = 255;
                }
        };
        paint(0, 0, 20, 10, 255);
        paint(32, 0, 40, 8, 255);
        paint(40, 0, 48, 8, 0);
        const std::string folder = wftest::EngineFixture::resourceFolder("skeleton_fixture");
        ASSERT_TRUE(wf::writePng(page, folder + "mini_page.png"));
        wf::Files::addSearchPath(std::string(WF_SOURCE_DIR) + "/tests/engine/data");
        wf::TextureCache::removeAllTextures();
    }
    void SetUp() override {
        wf::setLogToStderr(false);
        skeleton = wf::SkeletonAnimation::create("mini_skeleton.json", "mini.atlas");
        ASSERT_TRUE(skeleton && skeleton->isLoaded());
    }
    void TearDown() override {
        skeleton = nullptr;
        wf::AutoreleasePool::drain();
        wf::setLogToStderr(true);
    }
    wf::SkeletonAnimation::BoneWorld bone(const char* name) {
        wf::SkeletonAnimation::BoneWorld world{};
        EXPECT_TRUE(skeleton->getBoneWorld(name, world));
        return world;
    }
    wf::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonTest, BoneWorldTransformsAtChosenTimes) {
    struct Case {
        const char* animation;
        bool loop;
        float time;
        const char* bone;
        float worldX, worldY, a, c; // a, c: where the bone's x axis points
    };
    const Case cases[] = {
        {"move", false, 0.25f, "body", 35, 20, 0, 1},  // linear: a quarter of 100
        {"move", false, 0.25f, "arm", 35, 70, 0, 1},   // the child follows
        {"move", false, 1.25f, "body", 110, 20, 0, 1}, // held on the last key
        {"move", true, 1.25f, "body", 35, 20, 0, 1},   // looping: a quarter into round two
        {"step", false, 0.4f, "arm", 10, 70, 0, 1},    // stepped: still the first key
        {"step", false, 0.5f, "arm", 10, 70, -1, 0},   // the second key turns it 90 more
        {"ease", false, 0.125f, "body", 50, 20, 0, 1}, // curve (0, 0, 0, 1): x = t^3, y = 3t^2 - 2t^3: half way at 1/8
        {"wrap", false, 0.5f, "arm", 10, 70, 0, 1},    // 350 to 10 the short way passes 0, not 180
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time) + " " + c.bone);
        skeleton->setToSetupPose();
        ASSERT_TRUE(skeleton->setAnimation(1, c.animation, c.loop));
        skeleton->updateAnimation(c.time);
        const auto w = bone(c.bone);
        EXPECT_NEAR(w.worldX, c.worldX, 1e-3);
        EXPECT_NEAR(w.worldY, c.worldY, 1e-3);
        EXPECT_NEAR(w.a, c.a, 1e-4);
        EXPECT_NEAR(w.c, c.c, 1e-4);
    }
}

TEST_F(SkeletonTest, QueuedAnimationsStartWhenTheOneBeforeEnds) {
    skeleton->setAnimation(1, "move", false);
    skeleton->addAnimation(1, "step", false, 0.5f); // move lasts 1 s: step starts at 1.5 s
    skeleton->updateAnimation(1.4f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "move");
    skeleton->updateAnimation(0.2f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "step");
    EXPECT_NEAR(bone("body").worldX, 10, 1e-3); // what move keyed is back in the setup pose

    // After a looping animation the queued one waits for the end of the round.
    skeleton->setAnimation(1, "wrap", true);
    skeleton->updateAnimation(0.3f);
    skeleton->addAnimation(1, "move", false);
    skeleton->updateAnimation(0.6f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "wrap");
    skeleton->updateAnimation(0.2f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(1), "move");
    EXPECT_NEAR(bone("body").worldX, 20, 1e-3); // 0.1 s into move

    // An idle track waits out the delay; the time scale speeds everything up.
    skeleton->addAnimation(2, "ease", false, 0.5f);
    skeleton->setTimeScale(2.0f);
    skeleton->updateAnimation(0.2f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(2), "");
    skeleton->updateAnimation(0.1f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(2), "ease");
    EXPECT_FALSE(skeleton->setAnimation(1, "no such animation", false));
}

TEST_F(SkeletonTest, SetupPoseResetsBonesAndSlots) {
    skeleton->setAnimation(1, "move", false);
    skeleton->updateAnimation(0.5f);
    ASSERT_NEAR(bone("body").worldX, 60, 1e-3);
    skeleton->setToSetupPose();
    EXPECT_NEAR(bone("body").worldX, 10, 1e-3);
    EXPECT_NEAR(bone("arm").worldY, 70, 1e-3);
}

TEST_F(SkeletonTest, BoundingBoxFollowsThePose) {
    // Setup pose: body's 20 x 10 quad covers x 5..15, y 10..30; the hat's 8 x 16 x 2..18, y 66..74.
    skeleton->setPosition(100, 50);
    wf::Rect box = skeleton->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 102, 1e-3);
    EXPECT_NEAR(box.origin.y, 60, 1e-3);
    EXPECT_NEAR(box.size.width, 16, 1e-3);
    EXPECT_NEAR(box.size.height, 64, 1e-3);

    skeleton->setAnimation(1, "swap", false);
    skeleton->updateAnimation(0.25f); // the small cap (4 x 4): x 8..12, y 68..72
    box = skeleton->getBoundingBox();
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 62, 1e-3);
    skeleton->updateAnimation(0.5f); // no hat at all
    box = skeleton->getBoundingBox();
    EXPECT_NEAR(box.size.height, 20, 1e-3);

    skeleton->setScale(0.5f);
    skeleton->setToSetupPose();
    box = skeleton->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 101, 1e-3);
    EXPECT_NEAR(box.size.height, 32, 1e-3);
}

TEST_F(SkeletonTest, DrawsRegionsUprightWithTheSlotColour) {
    const wf::Image canvas = wftest::drawOnCanvas(skeleton, 80);
    auto at = [&](int x, int y) { return std::vector<uint8_t>(canvas.at(x, 79 - y), canvas.at(x, 79 - y) + 4); };
    EXPECT_EQ(at(10, 20), (std::vector<uint8_t>{255, 255, 255, 255})); // body
    // The hat's arm points up, so the picture's top half lies on the left (x 2..10), tinted ff8040.
    EXPECT_EQ(at(5, 70), (std::vector<uint8_t>{255, 128, 64, 255}));
    EXPECT_EQ(at(15, 70), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(at(40, 40)[3], 0);
}

TEST_F(SkeletonTest, ReadsTheSkinsArrayAndTheLaterCurveSpelling) {
    wf::SkeletonData data;
    std::string error;
    ASSERT_TRUE(wf::parseSkeletonJson(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "a", "blend": "additive"}],
      "skins": [{"name": "other", "attachments": {"s": {"b": {}}}},
                {"name": "default", "attachments": {"s": {"a": {"width": 10, "height": 4},
                                                           "m": {"type": "mesh"}}}}],
      "animations": {"go": {"bones": {"root": {"translate": [
        {"time": 0, "x": 0, "curve": 0, "c2": 0, "c3": 0, "c4": 1}, {"time": 2, "x": 8}]}}}}
    })",
                                      2.0f, data, error))
        << error;
    ASSERT_TRUE(data.findAttachment(0, "a"));
    EXPECT_EQ(data.findAttachment(0, "a")->width, 20); // lengths take the load scale
    EXPECT_FALSE(data.findAttachment(0, "b"));         // not the default skin
    EXPECT_FALSE(data.findAttachment(0, "m"));         // meshes are not drawn
    EXPECT_EQ(data.slots[0].blend, wf::BlendFunc::additive());
    const wf::SkeletonClip* go = data.findAnimation("go");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->duration, 2);
    EXPECT_NEAR(go->bones[0].keys[0].curve.apply(0.125f), 0.5f, 1e-4); // the same curve as "ease"
    EXPECT_EQ(go->bones[0].keys[1].value[0], 16);
}

// A skeleton file is read once and shared: a second node poses on its own, needs
// no file, and once no node uses the data it is forgotten (and read again).
TEST_F(SkeletonTest, SkeletonFilesAreReadOnceAndSharedUntilNoNodeUsesThem) {
    const std::string folder = wftest::EngineFixture::artefactDir() + "skeleton_once_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string json = folder + "/once.json";
    std::filesystem::copy_file(std::string(WF_SOURCE_DIR) + "/tests/engine/data/mini_skeleton.json", json,
                               std::filesystem::copy_options::overwrite_existing);
    wf::RefPtr<wf::SkeletonAnimation> first(wf::SkeletonAnimation::create(json, "mini.atlas"));
    ASSERT_TRUE(first->isLoaded());
    std::filesystem::remove(json);
    wf::RefPtr<wf::SkeletonAnimation> second(wf::SkeletonAnimation::create(json, "mini.atlas"));
    ASSERT_TRUE(second->isLoaded()) << "the second node shares what the first read";
    ASSERT_TRUE(first->setAnimation(1, "move", false));
    first->updateAnimation(0.25f);
    wf::SkeletonAnimation::BoneWorld moved{}, still{};
    ASSERT_TRUE(first->getBoneWorld("body", moved));
    ASSERT_TRUE(second->getBoneWorld("body", still));
    EXPECT_NEAR(moved.worldX, 35, 1e-3);
    EXPECT_NEAR(still.worldX, 10, 1e-3) << "each node keeps its own pose";

    wf::SkeletonAnimation::removeUnusedSkeletons();
    EXPECT_TRUE(wf::SkeletonAnimation::create(json, "mini.atlas")->isLoaded()) << "still in use: kept";
    first = nullptr;
    second = nullptr;
    wf::AutoreleasePool::drain();
    wf::SkeletonAnimation::removeUnusedSkeletons();
    EXPECT_FALSE(wf::SkeletonAnimation::create(json, "mini.atlas")->isLoaded()) << "forgotten: read again, and gone";
}

TEST_F(SkeletonTest, AScreensSkeletonsAreParsedAheadOneAFrameSilently) {
    const std::string folder = wftest::EngineFixture::artefactDir() + "skeleton_ahead_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string json = folder + "/ahead.json";
    std::filesystem::copy_file(std::string(WF_SOURCE_DIR) + "/tests/engine/data/mini_skeleton.json", json,
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> lines;
    wf::Trace::addSink([&](const std::string& line) { lines.push_back(line); });
    // The screen's build makes its skeletons; a second visit's tap queues them.
    wf::PicturePrefetch::noteBuildOf("screen");
    wf::RefPtr<wf::SkeletonAnimation> built(wf::SkeletonAnimation::create(json, "mini.atlas"));
    wf::SkeletonAnimation::create("missing_ahead.json", "mini.atlas");
    wf::PicturePrefetch::screenSettled();
    built = nullptr;
    wf::AutoreleasePool::drain();
    wf::SkeletonAnimation::removeUnusedSkeletons();
    lines.clear();
    wf::SkeletonAnimation::parseAheadFor("screen");
    wf::SkeletonAnimation::parseNextAhead();
    std::filesystem::remove(json); // parsed already: the build no longer needs the file
    wf::SkeletonAnimation::parseNextAhead();
    EXPECT_TRUE(lines.empty()) << "the missing one is left to the build to say";

    wf::RefPtr<wf::SkeletonAnimation> again(wf::SkeletonAnimation::create(json, "mini.atlas"));
    ASSERT_TRUE(again->isLoaded());
    ASSERT_TRUE(again->setAnimation(1, "move", false));
    again->updateAnimation(0.25f);
    wf::SkeletonAnimation::BoneWorld body{};
    ASSERT_TRUE(again->getBoneWorld("body", body));
    EXPECT_NEAR(body.worldX, 35, 1e-3) << "the same skeleton as a parse at the build";
    EXPECT_FALSE(wf::SkeletonAnimation::create("missing_ahead.json", "mini.atlas")->isLoaded());
    EXPECT_EQ(lines.size(), 1u) << "the build logs what is missing, as ever";
    wf::Trace::clearSinks();
    wf::PicturePrefetch::forgetAll();
}

TEST_F(SkeletonTest, MalformedFilesGiveAnEmptyNodeAndALogLine) {
    std::vector<std::string> lines;
    wf::Trace::addSink([&](const std::string& line) { lines.push_back(line); });
    for (auto [json, atlas] :
         {std::pair{"missing.json", "mini.atlas"}, std::pair{"mini_skeleton.json", "missing.atlas"},
          std::pair{"mini.atlas", "mini.atlas"}}) {
        SCOPED_TRACE(json + std::string(" + ") + atlas);
        lines.clear();
        wf::SkeletonAnimation* empty = wf::SkeletonAnimation::create(json, atlas);
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->isLoaded());
        EXPECT_FALSE(empty->setAnimation(1, "move", false));
        EXPECT_EQ(empty->getBoundingBox().size.width, 0);
        empty->updateAnimation(0.1f);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("SkeletonAnimation: cannot read") != std::string::npos;
        }));
    }
    wf::Trace::clearSinks();

    // The readers themselves, on bytes.
    wf::SkeletonData data;
    std::string error;
    EXPECT_FALSE(wf::parseSkeletonJson(R"({"bones":[{"name":"a"},{"name":"b","parent":"nobody"}]})", 1, data, error));
    EXPECT_FALSE(
        wf::parseSkeletonJson(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"x"}]})", 1, data, error));
    EXPECT_FALSE(wf::parseSkeletonJson(std::string(1000, '[') + std::string(1000, ']'), 1, data, error));
    EXPECT_TRUE(wf::parseSkeletonJson(R"({"bones":[{"name":"a","x":"not a number"}]})", 1, data, error));
    wf::Atlas atlas;
    EXPECT_FALSE(atlas.parse("\npage.png\nsize: 64,x\n", error));
    EXPECT_FALSE(atlas.parse("  xy: 1, 2\n", error));
}

} // namespace
