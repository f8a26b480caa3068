// Renderer copies by where their pictures lie: a copy scrolled far outside the window
// goes with its pixels and is made again when the picture comes near; a closing fade
// lets go of what of the old scene no longer shows; a covered sprite is never drawn,
// copied or decoded, while its box stays.
#include <chrono>
#include <thread>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

class ScrolledCopiesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        renderer = wf::SdlRenderer::createOffscreen(1024, 768);
        ASSERT_TRUE(renderer);
        director->setRenderer(renderer.get());
    }
    void TearDown() override {
        director->setRenderer(nullptr);
        renderer.reset();
        SceneTest::TearDown();
    }
    // One frame as the window host draws it, with `budgetMs` for copies ahead.
    void drawFrame(double budgetMs = 0.0) {
        renderer->beginFrame();
        frames(1);
        renderer->endFrame();
        renderer->uploadAhead(budgetMs, wf::transitionFramesLeft());
    }
    // Frames until `texture` has a copy: its pixels come from the pool, which a busy
    // machine may get to a few frames later (a bounded wait).
    void frameUntilCopied(wf::Texture* texture) {
        for (int k = 0; k < 120 && !texture->getRendererHandle(); ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            drawFrame(1000.0);
        }
    }
    // A 64 x 64 picture whose left half is clear.
    void writeHalfClearPicture(const std::string& name) {
        writePicture(name, 64, 64); // the folder on the search path
        wf::Image image;
        image.width = image.height = 64;
        image.pixels.assign(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) image.pixels[size_t(y * 64 + x) * 4 + 3] = 0;
        ASSERT_TRUE(image.savePng(pictureFolder + "/" + name));
    }
    std::unique_ptr<wf::SdlRenderer> renderer;
};

TEST_F(ScrolledCopiesTest, ACopyScrolledFarGoesWithItsPixelsAndIsMadeAgainWhenNear) {
    writeHalfClearPicture("storey.png");
    wf::Sprite* storey = wf::Sprite::create("storey.png");
    storey->setPosition(512, 384);
    layer->addChild(storey);
    wf::Texture* picture = storey->getTexture();
    drawFrame();
    ASSERT_TRUE(picture->getRendererHandle());

    struct Case {
        const char* where;
        float above; // pixels between the window's top and the picture's bottom
        bool copied;
    };
    for (const Case& c : {Case{"a window and more away: the copy goes", 1000, false},
                          Case{"between letting go and copying ahead: stays as it is", 420, false},
                          Case{"near again: copied ahead", 200, true},
                          Case{"between again: the copy stays", 420, true}}) {
        SCOPED_TRACE(c.where);
        storey->setPosition(512, 768 + 32 + c.above);
        drawFrame();
        if (c.copied) frameUntilCopied(picture);
        EXPECT_EQ(picture->getRendererHandle() != nullptr, c.copied);
        EXPECT_EQ(picture->holdsPixels(), false) << "pixels go once copied, and with the copy";
        EXPECT_FALSE(picture->waitsForDraw());
        // A tap tests the alpha map, which stays throughout.
        EXPECT_TRUE(picture->isClearIn(0, 0, 32, 64));
        EXPECT_FALSE(picture->isClearIn(32, 0, 32, 64));
    }
}

TEST_F(ScrolledCopiesTest, AClosingFadeLetsGoOfWhatOfTheOldSceneShowsNoMore) {
    for (const char* file : {"in_view.png", "just_below.png", "below_and_next.png"}) writePicture(file, 64, 64);
    auto place = [](wf::Node* parent, const char* file, float y) {
        wf::Sprite* sprite = wf::Sprite::create(file);
        sprite->setPosition(512, y);
        parent->addChild(sprite);
        return sprite->getTexture();
    };
    wf::Texture* inView = place(layer, "in_view.png", 384);
    wf::Texture* justBelow = place(layer, "just_below.png", -32 - 100);
    wf::Texture* belowAndNext = place(layer, "below_and_next.png", -32 - 150);
    wf::RefPtr<wf::Scene> next(wf::Scene::create());
    place(next.get(), "below_and_next.png", 384); // the new scene shows it
    frameUntilCopied(justBelow);
    frameUntilCopied(belowAndNext);
    for (wf::Texture* t : {inView, justBelow, belowAndNext}) ASSERT_TRUE(t->getRendererHandle()) << t->getName();

    auto* fade = wf::TransitionOverlayZoom::create(1.0f, next.get(), "Missing_Fade.png");
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    drawFrame();
    drawFrame();
    ASSERT_FALSE(fade->showsInScene());
    struct Case {
        wf::Texture* picture;
        bool copied;
    };
    for (const Case& c : {Case{inView, true}, Case{justBelow, false}, Case{belowAndNext, true}}) {
        SCOPED_TRACE(c.picture->getName());
        EXPECT_EQ(c.picture->getRendererHandle() != nullptr, c.copied);
        EXPECT_EQ(c.picture->waitsForDraw(), !c.copied) << "nothing copies ahead what will not show";
    }
    while (!fade->showsInScene()) drawFrame();
    drawFrame();
    EXPECT_TRUE(belowAndNext->getRendererHandle()) << "the new scene draws it";
}

TEST_F(ScrolledCopiesTest, ACoveredSpriteIsNeitherDrawnNorCopiedNorDecodedAndKeepsItsBox) {
    writePicture("under_the_wall.png", 200, 100);
    wf::Sprite* hidden = wf::Sprite::create("under_the_wall.png");
    hidden->setPosition(512, 384);
    hidden->setCovered(true);
    layer->addChild(hidden);
    for (int i = 0; i < 3; ++i) drawFrame();
    wf::Texture* picture = hidden->getTexture();
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(hidden->getBoundingBox().containsPoint({420, 340})) << "its box still takes taps";
    EXPECT_FALSE(picture->getRendererHandle());
    EXPECT_FALSE(picture->holdsPixels());

    wftest::RecordingRenderer recorder;
    director->setRenderer(&recorder);
    frames(1);
    for (const auto& call : recorder.calls) EXPECT_NE(call.texture, picture) << "drawn";
    director->setRenderer(renderer.get());

    // Prefetched and looked up again once the cache forgot it (the next visit of its
    // screen): cached, its size from the header, nothing decoded.
    hidden->removeFromParent();
    wf::AutoreleasePool::drain();
    wf::TextureCache::removeUnusedTextures();
    ASSERT_EQ(wf::TextureCache::getTextureForKey("under_the_wall.png"), nullptr);
    wf::TextureCache::prefetchImage("under_the_wall.png");
    wf::Texture* prefetched = wf::TextureCache::getTextureForKey("under_the_wall.png");
    ASSERT_NE(prefetched, nullptr);
    EXPECT_FALSE(prefetched->holdsPixels());
    wf::Sprite* again = wf::Sprite::create("under_the_wall.png");
    EXPECT_EQ(again->getTexture(), prefetched);
    EXPECT_EQ(again->getContentSize().width, 200.0f);
    // Drawn uncovered after all, it is read from its file.
    layer->addChild(again);
    drawFrame();
    EXPECT_TRUE(again->getTexture()->getRendererHandle());
}

} // namespace
