// The round fade: its overlay over both scenes, shrinking to the swap at
// half time and growing back, the incoming scene entered at the start and
// running at the end, the outgoing scene running until then and freed after,
// and the `transition` and `scene` trace events.
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

class Named : public wf::Layer {
public:
    // The layer is autoreleased, so the caller has to add it to a parent before the pool lets it
    // go. Both pointers are stored as they are: kind must stay valid as long as the layer, and
    // died must point to a bool that outlives it.
    static Named* make(const char* kind, bool* died = nullptr) {
        auto* l = new Named();
        l->init();
        l->kind_ = kind;
        l->died_ = died;
        l->autorelease();
        return l;
    }
    // The flag shows the moment of destruction without touching the freed layer.
    ~Named() override {
        if (died_) *died_ = true;
    }
    // The trace events carry this text as the scene's name, although the scenes here are plain
    // wf::Scene objects.
    const char* kindName() const override { return kind_; }

private:
    const char* kind_ = "";
    bool* died_ = nullptr;
};

TEST_F(SceneTest, RoundFadeSwapsTheScenesBehindAShrinkingAndGrowingOverlay) {
    writePicture("Test_Round_Fade.png", 64, 48);
    bool oldDied = false;
    wf::Scene* oldScene = wf::Scene::create();
    Named* oldLayer = Named::make("Old_Screen", &oldDied);
    oldScene->addChild(oldLayer);
    director->replaceScene(oldScene);
    frames(1);
    // Ten seconds outlast the one-second fade, so the layer's x keeps growing as long as its scene
    // is still being updated.
    oldLayer->runAction(wf::MoveBy::create(10, {600, 0}));

    wf::Scene* newScene = wf::Scene::create();
    Named* newLayer = Named::make("New_Screen");
    newScene->addChild(newLayer);
    int newTimer = 0;
    newLayer->scheduleOnce([&](float) { ++newTimer; }, 0.5f, "early");
    auto* fade = wf::TransitionOverlayZoom::create(1.0f, newScene, "Test_Round_Fade.png");
    ASSERT_NE(fade, nullptr);
    // Drops the events of the old scene's own start, so the counts below cover the fade alone.
    trace.clear();
    director->replaceScene(fade);
    frames(1);

    auto started = events("transition");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["name"], "New_Screen");
    EXPECT_EQ(started[0]["duration"], 1.0);
    EXPECT_TRUE(events("scene").empty()) << "the scene event waits for the end";
    EXPECT_TRUE(newScene->isRunning()) << "the incoming scene is entered at the start";
    EXPECT_TRUE(oldScene->isRunning());

    // The overlay: at the window centre, over both scenes, scale 17.
    ASSERT_EQ(fade->getChildrenCount(), 1u);
    auto* overlay = dynamic_cast<wf::Sprite*>(fade->getChildren().front());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getFileName(), "Test_Round_Fade.png");
    EXPECT_EQ(overlay->getPosition(), wf::Vec2(512, 384));
    EXPECT_EQ(overlay->getLocalZOrder(), 2);
    EXPECT_EQ(overlay->getScale(), 17.0f);

    wftest::RecordingRenderer renderer;
    // The texture names tell the scenes apart in the recorded draw calls.
    oldLayer->addChild(wf::Sprite::createWithTexture(wftest::makeTexture(4, 4, "old")));
    newLayer->addChild(wf::Sprite::createWithTexture(wftest::makeTexture(4, 4, "new")));
    // Each call runs one frame, so it moves the fade on by 1/60 s and has to be counted in the
    // timing below. The renderer is a local object, hence it is detached again as soon as the
    // frame is drawn.
    auto drawnNames = [&] {
        renderer.calls.clear();
        director->setRenderer(&renderer);
        frames(1);
        director->setRenderer(nullptr);
        std::vector<std::string> names;
        for (const auto& call : renderer.calls) names.push_back(call.texture->getName());
        return names;
    };
    using V = std::vector<std::string>;
    // The overlay's actions start with the frame after the transition began.
    frames(28);
    // This is the 29th frame of the overlay's actions, 29/60 = 0.483 s and just short of the half;
    // the next call draws the 30th, at 0.5 s, where the scenes swap.
    EXPECT_EQ(drawnNames(), (V{"old", "Test_Round_Fade.png"})) << "the old scene under the overlay";
    EXPECT_GT(overlay->getScale(), 1.0f);
    EXPECT_EQ(drawnNames(), (V{"new", "Test_Round_Fade.png"})) << "at half time the new scene";
    EXPECT_NEAR(overlay->getScale(), 1.0f, 1e-3) << "shrunk to 1 at half time (the growth has its leftover)";
    EXPECT_EQ(newTimer, 1) << "the incoming scene's timers count from the start";
    EXPECT_GT(oldLayer->getPositionX(), 0.0f) << "the outgoing scene keeps running";

    // Frames 31 to 60 complete the second. The fade is then still the running scene, and one more
    // frame is needed for the hand-over that frees the old scene.
    frames(30);
    EXPECT_EQ(overlay->getScale(), 17.0f);
    EXPECT_EQ(director->getRunningScene(), fade) << "the incoming scene takes over with the next frame";
    EXPECT_FALSE(oldDied);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), newScene);
    EXPECT_TRUE(oldDied) << "the outgoing scene is cleaned up and released";
    EXPECT_TRUE(newScene->isRunning());
    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "New_Screen");
    EXPECT_EQ(drawnNames(), (V{"new"})) << "the overlay went with the transition";
}

TEST_F(SceneTest, AReplacementDuringATransitionEndsItCleanly) {
    bool aDied = false;
    wf::Scene* a = wf::Scene::create();
    a->addChild(Named::make("A_Screen", &aDied));
    // The test writes no picture of this name, so the transition also has to cope without its
    // overlay image.
    director->replaceScene(wf::TransitionOverlayZoom::create(1.0f, a, "Missing_Fade.png"));
    // Ten frames are about 0.17 s of the one-second fade, well before the swap at half time, so
    // the fixture's first scene is still the outgoing one.
    frames(10);
    wf::Scene* b = wf::Scene::create();
    b->addChild(Named::make("B_Screen"));
    // This extra reference keeps the first scene alive after the director lets go of it, so that
    // isRunning can still be asked below.
    wf::RefPtr<wf::Scene> firstScene(scene);
    director->replaceScene(b);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(aDied) << "the interrupted transition goes with both its scenes";
    EXPECT_FALSE(firstScene->isRunning());
    // Two seconds, twice the length of the dropped fade: a timer or action left over from it would
    // have fired by now and brought scene a forward.
    frames(120);
    EXPECT_EQ(director->getRunningScene(), b) << "the dropped transition does not come back";
}

} // namespace
