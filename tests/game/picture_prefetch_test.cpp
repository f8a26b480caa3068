// The taps that open a screen queue, at once, the pictures that screen looked up
// the last time it was built, so that they decode during the press's second and
// the fade rather than from the build (a first visit queues the game's shipped
// list instead: first_visits_test.cpp). What is drawn, traced and dumped is the
// same either way (DeterminismTest runs a second visit with 0, 1 and 4 decoding
// threads).
#include <algorithm>

#include "engine/render/picture_prefetch.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/screens/level_screen.h"
#include "tests/game/title_map_fixture.h"

namespace {

class PicturePrefetchTest : public wftest::TitleMapTest {
protected:
    // The pictures remembered for `screen` that the texture cache does not hold now.
    static std::vector<std::string> uncached(const std::string& screen) {
        std::vector<std::string> missing;
        for (const std::string& file : wf::PicturePrefetch::picturesOf(screen))
            if (!wf::TextureCache::getTextureForKey(file)) missing.push_back(file);
        return missing;
    }
    void tapStudy() {
        LevelScreen* map = screen<LevelScreen>();
        ASSERT_NE(map, nullptr);
        const wf::Vec2 p = map->roomPictures[1]->getPosition() + wf::Vec2(300, 40);
        tap(p.x, p.y);
        frames(1); // the map answers the finger's lifting
    }
    void tapPlay() {
        advance(2.5); // the title's touches wake
        tap(514, 263);
    }
};

TEST_F(PicturePrefetchTest, TheTapsThatOpenAScreenQueueItsPicturesBeforeItIsBuilt) {
    startAtTitle();
    tapPlay();
    ASSERT_TRUE(waitFor("LevelScreen", 4.0));
    const std::vector<std::string> map = wf::PicturePrefetch::picturesOf("LevelScreen");
    EXPECT_GT(map.size(), 10u);
    EXPECT_NE(std::find(map.begin(), map.end(), "Transition_Round_Fade.png"), map.end())
        << "the fade into the screen is part of its pictures";
    advance(5.5); // the descent
    tapStudy();
    ASSERT_TRUE(waitFor("Phase1", 4.0));
    EXPECT_GT(wf::PicturePrefetch::picturesOf("Phase1 task 1").size(), 5u);

    // Back on the map the task's own pictures are let go; the second tap on the study
    // brings every one of them back at once, while the map still runs.
    advance(2.0);
    back();
    ASSERT_TRUE(waitFor("LevelScreen", 4.0));
    advance(2.0);
    ASSERT_FALSE(uncached("Phase1 task 1").empty()) << "the map keeps no picture only the task uses";
    tapStudy();
    EXPECT_EQ(runningScreen(), "LevelScreen") << "the room opens a second later";
    EXPECT_EQ(uncached("Phase1 task 1"), std::vector<std::string>());
    ASSERT_TRUE(waitFor("Phase1", 4.0));

    // The same for the title's play button and the map.
    advance(2.0);
    back();
    ASSERT_TRUE(waitFor("LevelScreen", 4.0));
    advance(2.0);
    back();
    ASSERT_TRUE(waitFor("Baby_Main_Screen", 4.0));
    advance(1.0);
    ASSERT_FALSE(uncached("LevelScreen").empty());
    tapPlay();
    EXPECT_EQ(runningScreen(), "Baby_Main_Screen");
    EXPECT_EQ(uncached("LevelScreen"), std::vector<std::string>());
    ASSERT_TRUE(waitFor("LevelScreen", 4.0));
}

TEST_F(PicturePrefetchTest, AMissingPictureIsLoggedByTheScreenAsEverNotByTheTap) {
    start();
    wf::PicturePrefetch::noteBuildOf("somewhere");
    wf::RefPtr<wf::Sprite> shown(wf::Sprite::create("Transition_Round_Fade.png"));
    wf::TextureCache::addImage("no_such_picture.png");
    wf::PicturePrefetch::screenSettled();
    ASSERT_EQ(wf::PicturePrefetch::picturesOf("somewhere"),
              (std::vector<std::string>{"Transition_Round_Fade.png", "no_such_picture.png"}));
    shown = nullptr;
    frames(1); // the sprite goes
    wf::TextureCache::removeUnusedTextures();
    clearTrace();
    wf::PicturePrefetch::prefetch("somewhere");
    frames(1);
    EXPECT_TRUE(traceEvents("log").empty()) << traceLines().front();
    EXPECT_NE(wf::TextureCache::getTextureForKey("Transition_Round_Fade.png"), nullptr);
    EXPECT_EQ(wf::TextureCache::getTextureForKey("no_such_picture.png"), nullptr);
    EXPECT_EQ(wf::TextureCache::addImage("no_such_picture.png"), nullptr);
    EXPECT_EQ(traceEvents("log").size(), 1u) << "the lookup says so";
}

} // namespace
