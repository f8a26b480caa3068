// A fade's middle lets the outgoing scene's renderer copies go: from then on only the
// incoming scene is drawn, and its copies, still being made, would otherwise come on
// top of the old scene's until the fade's end. Before the middle the incoming scene is
// only placed: a picture far outside the window gets no copy and holds no pixels
// until the scroll brings it near.
#include <chrono>
#include <thread>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

TEST_F(SceneTest, AFadesMiddleDropsTheCopiesOnlyTheOldSceneDraws) {
    writePicture("old_only.png", 64, 64);
    writePicture("old_twice.png", 32, 32);
    writePicture("shared.png", 32, 32);
    writePicture("held_elsewhere.png", 32, 32);
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    auto place = [](wf::Node* parent, const char* file, float x) {
        wf::Sprite* sprite = wf::Sprite::create(file);
        sprite->setPosition(x, 384);
        parent->addChild(sprite);
        return sprite->getTexture();
    };
    wf::Texture* oldOnly = place(layer, "old_only.png", 100);
    wf::Texture* oldTwice = place(layer, "old_twice.png", 200);
    place(layer, "old_twice.png", 300);
    wf::Texture* shared = place(layer, "shared.png", 400);
    wf::Texture* heldElsewhere = place(layer, "held_elsewhere.png", 500);
    wf::RefPtr<wf::Texture> holder(heldElsewhere); // say, a skeleton's page

    wf::RefPtr<wf::Scene> next(wf::Scene::create());
    place(next.get(), "shared.png", 600);
    director->setRenderer(renderer.get());
    frames(1); // the old scene drawn: every picture copied
    for (wf::Texture* t : {oldOnly, oldTwice, shared, heldElsewhere}) ASSERT_TRUE(t->getRendererHandle());

    auto* fade = wf::TransitionOverlayZoom::create(1.0f, next.get(), "Missing_Fade.png");
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    frames(1);
    ASSERT_FALSE(fade->showsInScene());
    EXPECT_TRUE(oldOnly->getRendererHandle()) << "before the middle the old scene is still drawn";
    while (!fade->showsInScene()) frames(1);
    struct Case {
        wf::Texture* picture;
        bool dropped;
    };
    for (const Case& c : {Case{oldOnly, true}, Case{oldTwice, true}, Case{shared, false}, Case{heldElsewhere, false}}) {
        SCOPED_TRACE(c.picture->getName());
        EXPECT_EQ(c.picture->getRendererHandle() == nullptr, c.dropped);
        EXPECT_EQ(c.picture->waitsForDraw(), c.dropped);
        if (c.dropped) {
            EXPECT_FALSE(c.picture->holdsPixels());
        }
    }
    renderer->uploadAhead(1000.0, wf::transitionFramesLeft());
    EXPECT_FALSE(oldOnly->getRendererHandle()) << "no copy is made ahead for a scene no longer drawn";

    // Drawn after all (nothing in this game does), the picture is read and copied again.
    renderer->beginFrame();
    layer->visit(wf::DrawContext{renderer.get()});
    renderer->endFrame();
    EXPECT_TRUE(oldOnly->getRendererHandle());
    EXPECT_FALSE(oldOnly->waitsForDraw());
    director->setRenderer(nullptr);
}

TEST_F(SceneTest, APictureFarOutsideTheWindowWaitsForTheScrollWithoutItsPixels) {
    writePicture("storey_near.png", 64, 64);
    writePicture("storey_far.png", 64, 64);
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    wf::RefPtr<wf::Scene> next(wf::Scene::create());
    wf::Sprite* near = wf::Sprite::create("storey_near.png");
    near->setPosition(512, 768 + 32 + 100); // 100 above the window: copied ahead
    wf::Sprite* far = wf::Sprite::create("storey_far.png");
    far->setPosition(512, 768 + 32 + 1000); // a window and more above it
    next->addChild(near);
    next->addChild(far);
    far->getTexture()->getImage(); // decoded ahead, as the taps that open a screen do
    auto* fade = wf::TransitionOverlayZoom::create(1.0f, next.get(), "Missing_Fade.png");
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    director->setRenderer(renderer.get());
    auto frame = [&] {
        renderer->beginFrame();
        frames(1);
        renderer->endFrame();
        renderer->uploadAhead(0.0, wf::transitionFramesLeft());
    };
    while (!fade->showsInScene()) frame();
    EXPECT_TRUE(near->getTexture()->getRendererHandle()) << "near the window: copied by the middle";
    EXPECT_FALSE(far->getTexture()->getRendererHandle());
    EXPECT_FALSE(far->getTexture()->holdsPixels()) << "far away: its pixels went";
    far->setPosition(512, 768 + 32 + 200); // scrolled near
    // Decoded again on the pool (a worker's turn, which a busy machine may give it a few
    // frames later) and copied: within the fade's second half, a bounded wait.
    for (int k = 0; k < 60 && !far->getTexture()->getRendererHandle(); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame();
    }
    EXPECT_TRUE(far->getTexture()->getRendererHandle()) << "and copied before the fade's end";
    EXPECT_TRUE(far->getTexture()->isOpaque()) << "its alpha map kept throughout";
    director->setRenderer(nullptr);
}

} // namespace
