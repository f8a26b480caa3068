// Changing screens: the round fade with its overlay and durations, and the
// direct replacement.

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "game/screens/scene_changes.h"
#include "tests/support/engine_fixture.h"

namespace {

wf::Scene* colouredScene(const wf::Color4B& colour) {
    wf::Scene* scene = wf::Scene::create();
    scene->addChild(wf::LayerColor::create(colour));
    return scene;
}

class SceneChangesTest : public wftest::EngineFixture {
protected:
    // A fade needs a scene to leave, so a plain one runs first; the trace is then cleared so that
    // its start is not counted among a test's events.
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        runScene(colouredScene({40, 90, 200, 255}));
        clearTrace();
    }
    // Looks the fade's sprite up by its picture; null means that none is on the screen, which is
    // how the test sees that the fade is gone.
    wf::Sprite* overlay() const {
        auto found = findSprites("Transition_Round_Fade.png");
        return found.empty() ? nullptr : static_cast<wf::Sprite*>(found.front());
    }
};

TEST_F(SceneChangesTest, RoundFadeClosesSwapsAndOpensInItsTime) {
    for (float d : {1.5f, 1.0f}) {
        // The second pass fades away from the scene the first one left running, so the counts of
        // one below hold only if the trace starts empty each time.
        clearTrace();
        wf::Scene* next = colouredScene({240, 200, 60, 255});
        replaceSceneWithRoundFade(d, next);
        frames(1);
        auto transitions = traceEvents("transition");
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_NEAR(transitions[0]["duration"].get<double>(), d, 1e-6);

        wf::Sprite* hole = overlay();
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->getPosition(), wf::Vec2(512, 384));
        EXPECT_EQ(hole->getLocalZOrder(), 2);
        // One frame has already run. Closing takes d / 2 seconds, which is d * 30 frames, so the
        // tolerance is about one frame's shrinking: for 1.5 s, 17 / 45 = 0.38.
        EXPECT_NEAR(hole->getScale(), 17.0f, 17.0f / (d * 30.0f) + 1e-3);
        advance(d / 2);
        EXPECT_NEAR(hole->getScale(), 1.0f, 1e-3) << "closed at half time";
        if (d == 1.5f) screenshot("round_fade_closed");
        advance(d / 4);
        if (d == 1.5f) screenshot("round_fade_opening");
        EXPECT_NE(wf::Director::getInstance()->getRunningScene(), next) << "still fading";
        advance(d / 4 + 2.0 / 60.0);
        EXPECT_EQ(wf::Director::getInstance()->getRunningScene(), next);
        EXPECT_EQ(overlay(), nullptr) << "the overlay goes with the transition";
        EXPECT_EQ(traceEvents("scene").size(), 1u);
    }
}

TEST_F(SceneChangesTest, DirectChangeAndMissingScenes) {
    wf::Scene* before = wf::Director::getInstance()->getRunningScene();
    replaceSceneWithRoundFade(1.5f, nullptr);
    replaceSceneDirectly(nullptr);
    // A replacement may only take effect on a later frame, so frames must pass before the old
    // scene is checked.
    frames(2);
    EXPECT_EQ(wf::Director::getInstance()->getRunningScene(), before);
    EXPECT_TRUE(traceEvents("transition").empty());

    wf::Scene* next = colouredScene({0, 0, 0, 255});
    replaceSceneDirectly(next);
    frames(1);
    EXPECT_EQ(wf::Director::getInstance()->getRunningScene(), next);
    EXPECT_TRUE(traceEvents("transition").empty());
}

} // namespace
