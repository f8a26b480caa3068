// Memory over a long play: every round trip title -> map -> study task -> map ->
// living-room task -> map -> title must leave behind exactly what the first one
// did. A scene that forgets to let go of a node, an action, a picture or a
// skeleton file shows here as a count that climbs from one trip to the next.
#include "engine/base/ref.h"
#include "engine/skeleton/skeleton.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/screens/level_screen.h"
#include "tests/game/title_map_fixture.h"

namespace {

// What is alive once the title has settled again.
struct Holdings {
    long objects = 0; // every node, action and texture
    size_t nodesInScene = 0;
    size_t textures = 0, cachedTextures = 0;
    int skeletonFiles = 0;
    size_t onlyInTheCache = 0; // pictures nothing on the screen uses
};

size_t nodesUnder(const wf::Node* node) {
    size_t count = 1;
    for (const wf::Node* child : node->getChildren()) count += nodesUnder(child);
    return count;
}

class RoundTripsTest : public wftest::TitleMapTest {
protected:
    Holdings holdings() const {
        Holdings h;
        h.objects = wf::Ref::liveCount();
        if (wf::Scene* scene = wf::Director::getInstance()->getRunningScene()) h.nodesInScene = nodesUnder(scene);
        h.textures = wf::TextureCache::liveTextures().size();
        h.cachedTextures = size_t(wf::TextureCache::cachedCount());
        h.skeletonFiles = wf::SkeletonAnimation::loadedSkeletonCount();
        for (const wf::Texture* texture : wf::TextureCache::liveTextures())
            if (wf::TextureCache::getTextureForKey(texture->getName()) == texture &&
                texture->getReferenceCount() == 1 && !wf::TextureCache::isKeptBetweenScenes(texture->getName()))
                ++h.onlyInTheCache;
        return h;
    }
    // The back key every half second until `name` runs.
    bool backTo(const std::string& name) {
        for (int i = 0; i < 6 * 60 && runningScreen() != name; ++i) {
            if (i % 30 == 29) back();
            frames(1);
        }
        return runningScreen() == name;
    }
    // From the title, round the road and back to the title, with a second on it to settle.
    void roundTrip() {
        advance(2.2); // touches wake on the title
        tap(514, 263);
        ASSERT_TRUE(waitFor("LevelScreen", 4.0));
        advance(5.5); // the descent from the sky
        tapRoom(1, {300, 40});
        ASSERT_TRUE(waitFor("Phase1", 4.0));
        advance(2.0);
        ASSERT_TRUE(backTo("LevelScreen"));
        advance(1.0);
        drag(512, 700, 512, 100, 0.5);
        advance(0.5);
        tapRoom(2, {-320, -120});
        ASSERT_TRUE(waitFor("Phase2", 4.0));
        advance(2.0);
        ASSERT_TRUE(backTo("LevelScreen"));
        advance(1.6);
        ASSERT_TRUE(backTo("Baby_Main_Screen"));
        advance(1.0);
    }
};

TEST_F(RoundTripsTest, EveryRoundTripLeavesWhatTheFirstLeft) {
    startAtTitle();
    ASSERT_EQ(runningScreen(), "Baby_Main_Screen");
    roundTrip();
    const Holdings first = holdings();
    EXPECT_GT(first.cachedTextures, 0u) << "the title's own pictures stay cached";
    EXPECT_EQ(first.onlyInTheCache, 0u) << "the map's and the rooms' pictures went with them";
    for (int trip = 2; trip <= 3; ++trip) {
        roundTrip();
        const Holdings now = holdings();
        EXPECT_EQ(now.objects, first.objects) << "trip " << trip;
        EXPECT_EQ(now.nodesInScene, first.nodesInScene) << "trip " << trip;
        EXPECT_EQ(now.textures, first.textures) << "trip " << trip;
        EXPECT_EQ(now.cachedTextures, first.cachedTextures) << "trip " << trip;
        EXPECT_EQ(now.skeletonFiles, first.skeletonFiles) << "trip " << trip;
        EXPECT_EQ(now.onlyInTheCache, 0u) << "trip " << trip;
    }
}

} // namespace
