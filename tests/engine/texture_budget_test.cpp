// The texture budget: a picture from a file lets its CPU pixels go once the
// renderer has its copy and reads them again when they are asked for (a lost
// graphics context, a canvas); a picture drawn into a canvas keeps them; a
// scene change forgets the pictures only the cache still holds, but those
// kept between scenes.

#include "engine/canvas/png_encoder.h"
#include "engine/canvas/render_texture.h"
#include "engine/platform/files.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

class TextureBudgetTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        folder_ = resourceFolder("texture_budget");
    }
    // A gradient picture of w x h written as `name` in the test's folder.
    void writePicture(const std::string& name, int w, int h) {
        ASSERT_TRUE(wf::writePng(wftest::gradient(w, h), folder_ + name));
    }
    // The sprite drawn alone on `renderer`; the pixel at the output's centre.
    static std::vector<uint8_t> drawCentre(wf::SdlRenderer& renderer, wf::Sprite* sprite) {
        renderer.beginFrame();
        sprite->visit(wf::DrawContext{&renderer});
        renderer.endFrame();
        wf::Image frame = renderer.readPixels();
        const uint8_t* p = frame.at(frame.width / 2, frame.height / 2);
        return {p[0], p[1], p[2], p[3]};
    }
    std::string folder_;
};

TEST_F(TextureBudgetTest, PixelsGoAfterUploadAndComeBackWhenAskedFor) {
    writePicture("budget_a.png", 64, 32);
    auto renderer = wf::SdlRenderer::createOffscreen(64, 32);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(64, 32);
    wf::RefPtr<wf::Sprite> sprite(wf::Sprite::create("budget_a.png"));
    sprite->setPosition(32, 16);
    wf::Texture* texture = sprite->getTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getWidth(), 64) << "the size is known before the pixels";
    const std::vector<uint8_t> shown = drawCentre(*renderer, sprite.get());
    EXPECT_EQ(shown[0], 32 * 255 / 63);
    EXPECT_FALSE(texture->holdsPixels()) << "the renderer's copy holds them now";
    EXPECT_EQ(drawCentre(*renderer, sprite.get()), shown) << "drawn from the copy";

    // The graphics context is lost: the copy is made again from the file.
    wf::TextureCache::invalidateRendererCopies();
    EXPECT_EQ(drawCentre(*renderer, sprite.get()), shown);
    EXPECT_FALSE(texture->holdsPixels());
    // Asked for directly, the pixels are read again, the same as the file's.
    EXPECT_EQ(texture->getImage().pixels, wftest::gradient(64, 32).pixels);

    // A picture drawn into a canvas keeps its pixels through uploads.
    wf::RenderTexture* canvas = wf::RenderTexture::create(64, 32);
    ASSERT_TRUE(canvas);
    canvas->begin();
    canvas->drawNode(sprite.get());
    canvas->end();
    drawCentre(*renderer, sprite.get());
    wf::TextureCache::invalidateRendererCopies();
    drawCentre(*renderer, sprite.get());
    EXPECT_TRUE(texture->holdsPixels());
}

// Between frames a window makes the copies of pictures it will soon draw, within
// a budget: none with no time, all with enough; a drawing then finds its copy. A
// picture only queued ahead of its screen waits for the screen's build.
TEST_F(TextureBudgetTest, CopiesAreMadeAheadWithinTheirBudget) {
    writePicture("ahead_a.png", 16, 16);
    writePicture("ahead_b.png", 16, 16);
    writePicture("ahead_queued.png", 16, 16);
    auto renderer = wf::SdlRenderer::createOffscreen(64, 32);
    ASSERT_TRUE(renderer);
    wf::RefPtr<wf::Sprite> a(wf::Sprite::create("ahead_a.png")), b(wf::Sprite::create("ahead_b.png"));
    a->getTexture()->getImage(); // decoded
    b->getTexture()->getImage();
    wf::TextureCache::prefetchImage("ahead_queued.png");
    wf::Texture* queued = wf::TextureCache::getTextureForKey("ahead_queued.png");
    ASSERT_TRUE(queued);
    queued->getImage();
    frames(1); // what was made this frame is let go at its end: the cache alone holds it now
    renderer->uploadAhead(0.0);
    EXPECT_FALSE(a->getTexture()->getRendererHandle());
    renderer->uploadAhead(1000.0);
    for (wf::Sprite* sprite : {a.get(), b.get()}) {
        EXPECT_TRUE(sprite->getTexture()->getRendererHandle());
        EXPECT_FALSE(sprite->getTexture()->holdsPixels());
    }
    EXPECT_TRUE(wf::TextureCache::texturesAwaitingCopy().empty());
    // Queued ahead but shown by nothing yet: its screen may still draw it into a canvas.
    EXPECT_FALSE(queued->getRendererHandle());
    EXPECT_TRUE(queued->holdsPixels());
}

// A large picture goes up a band of rows per small budget, finished before any other
// is begun; the rows already up give their memory back, and whether it is drawn
// after one band, after all of them or asked for its pixels in between, it is whole.
TEST_F(TextureBudgetTest, ALargePictureIsCopiedAheadInBandsAndShownWhole) {
    const int w = 256, h = 2560; // 2.5 MB: five bands
    writePicture("bands_tall.png", w, h);
    writePicture("bands_small.png", 16, 16);
    const wf::Image expected = wftest::gradient(w, h);
    auto renderer = wf::SdlRenderer::createOffscreen(w, h);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(float(w), float(h));
    auto drawn = [&](wf::Sprite* sprite) {
        renderer->beginFrame();
        sprite->visit(wf::DrawContext{renderer.get()});
        renderer->endFrame();
        return renderer->readPixels().pixels == expected.pixels;
    };
    constexpr double kOneBand = 1e-6;
    for (int stopAfterBands : {1, 3, 5}) {
        SCOPED_TRACE(stopAfterBands);
        wf::TextureCache::removeAllTextures();
        wf::RefPtr<wf::Sprite> tall(wf::Sprite::create("bands_tall.png"));
        tall->setPosition(w / 2.0f, h / 2.0f);
        wf::Texture* texture = tall->getTexture();
        texture->getImage(); // decoded
        for (int band = 1; band <= stopAfterBands; ++band) {
            wf::RefPtr<wf::Sprite> small(band == 2 ? wf::Sprite::create("bands_small.png") : nullptr);
            if (small) small->getTexture()->getImage(); // ready now, but the begun copy goes first
            renderer->uploadAhead(kOneBand);
            if (small) {
                EXPECT_FALSE(small->getTexture()->getRendererHandle());
            }
        }
        EXPECT_TRUE(texture->getRendererHandle());
        EXPECT_EQ(texture->holdsPixels(), stopAfterBands < 5);
        EXPECT_EQ(texture->isDirty(), stopAfterBands < 5);
        if (stopAfterBands == 3) {
            EXPECT_EQ(texture->getImage().pixels, expected.pixels) << "read again";
        }
        EXPECT_TRUE(drawn(tall.get())) << "the rest of the copy is made for the draw";
        EXPECT_FALSE(texture->holdsPixels());
    }
}

TEST_F(TextureBudgetTest, ASceneChangeForgetsWhatTheNewSceneDoesNotUse) {
    writePicture("budget_old.png", 8, 8);
    writePicture("budget_both.png", 8, 8);
    writePicture("budget_new.png", 8, 8);
    writePicture("budget_kept.png", 8, 8);
    wf::TextureCache::keepBetweenScenes("budget_kept.png");
    wf::Scene* first = wf::Scene::create();
    first->addChild(wf::Sprite::create("budget_old.png"));
    first->addChild(wf::Sprite::create("budget_both.png"));
    first->addChild(wf::Sprite::create("budget_kept.png"));
    runScene(first);
    frames(1);
    ASSERT_TRUE(wf::TextureCache::getTextureForKey("budget_old.png"));

    wf::Scene* second = wf::Scene::create();
    second->addChild(wf::Sprite::create("budget_both.png"));
    second->addChild(wf::Sprite::create("budget_new.png"));
    runScene(second);
    frames(1);
    EXPECT_FALSE(wf::TextureCache::getTextureForKey("budget_old.png")) << "only the old scene used it";
    EXPECT_TRUE(wf::TextureCache::getTextureForKey("budget_both.png"));
    EXPECT_TRUE(wf::TextureCache::getTextureForKey("budget_new.png"));
    EXPECT_TRUE(wf::TextureCache::getTextureForKey("budget_kept.png")) << "kept between scenes";
    // Asked for again, it is read again.
    wf::RefPtr<wf::Sprite> again(wf::Sprite::create("budget_old.png"));
    EXPECT_EQ(again->getContentSize().width, 8);
}

} // namespace
