// What a frame draws and copies around a fade: the frames a fade leaves for its new
// scene's renderer copies, the share of them a frame makes whatever its time budget,
// draws outside the output that make no copy, and colour fills too faint to see.
#include "engine/render/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

// Over a fade, the frames left count down to the frame that first draws the new scene
// (whose own copies it would have to make itself) and then to the fade's end.
TEST_F(SceneTest, AFadeCountsTheFramesLeftToItsSwapAndItsEnd) {
    EXPECT_EQ(wf::transitionFramesLeft(), 0) << "no fade runs";
    wf::Scene* next = wf::Scene::create();
    auto* fade = wf::TransitionOverlayZoom::create(1.0f, next, "Missing_Fade.png");
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    std::vector<int> left;
    int swap = -1, end = -1;
    for (int k = 0; k < 90 && end < 0; ++k) {
        frames(1);
        if (director->getRunningScene() != fade) {
            end = k;
            break;
        }
        if (swap < 0 && fade->showsInScene()) swap = k;
        left.push_back(wf::transitionFramesLeft());
    }
    ASSERT_GT(swap, 20);
    ASSERT_GT(end, swap);
    for (int k = 0; k < swap; ++k) EXPECT_EQ(left[size_t(k)], swap - k) << "frame " << k << " of the fade";
    for (int k = swap; k < end; ++k) EXPECT_NEAR(left[size_t(k)], end - k, 1) << "frame " << k << " of the fade";
    EXPECT_EQ(wf::transitionFramesLeft(), 0) << "the fade is over";
}

// Copies owed by a deadline are made with no time to spare: each frame its share of
// what waits, the last frame all that is left, a large picture band by band.
TEST_F(SceneTest, CopiesOwedByADeadlineAreMadeWhateverTheBudget) {
    writePicture("owed_tall.png", 256, 2560); // five bands of copying
    writePicture("owed_small.png", 16, 16);
    auto renderer = wf::SdlRenderer::createOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    auto waitingBytes = [] {
        double bytes = 0;
        for (const wf::Texture* t : wf::TextureCache::texturesAwaitingCopy())
            bytes += double(t->getHeight() - t->copiedRows()) * t->getWidth() * 4;
        return bytes;
    };
    for (int framesLeft : {1, 2, 5}) {
        SCOPED_TRACE(framesLeft);
        wf::TextureCache::removeAllTextures();
        wf::RefPtr<wf::Sprite> tall(wf::Sprite::create("owed_tall.png")), small(wf::Sprite::create("owed_small.png"));
        tall->getTexture()->getImage(); // decoded
        small->getTexture()->getImage();
        const double total = waitingBytes();
        renderer->uploadAhead(0.0);
        EXPECT_EQ(waitingBytes(), total) << "no time and no deadline: nothing";
        for (int left = framesLeft; left >= 1; --left) {
            renderer->uploadAhead(0.0, left);
            EXPECT_LE(waitingBytes(), total * (left - 1) / framesLeft) << left << " frames left";
        }
        EXPECT_TRUE(wf::TextureCache::texturesAwaitingCopy().empty());
        EXPECT_FALSE(tall->getTexture()->holdsPixels()) << "the copy is whole: the pixels went";
    }
}

// A picture drawn wholly outside the output shows nothing and gets no copy; drawn
// where it shows, or partly, it does.
TEST_F(SceneTest, ADrawOutsideTheOutputMakesNoCopy) {
    writePicture("outside.png", 32, 32);
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    struct Case {
        wf::Vec2 position;
        bool copied;
    };
    const Case cases[] = {{{512, 384}, true},   {{512, 2000}, false}, {{512, -500}, false},
                          {{-300, 384}, false}, {{1500, 384}, false}, {{1030, 384}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position.x) + ", " + std::to_string(c.position.y));
        wf::TextureCache::removeAllTextures();
        wf::RefPtr<wf::Sprite> sprite(wf::Sprite::create("outside.png"));
        sprite->setPosition(c.position);
        renderer->beginFrame();
        sprite->visit(wf::DrawContext{renderer.get()});
        renderer->endFrame();
        EXPECT_EQ(sprite->getTexture()->getRendererHandle() != nullptr, c.copied);
    }
}

// A colour layer fainter than 1.5 of 255 could change no pixel by more than a step or
// two: it is not drawn. The layer stays (it still takes touches and shows in dumps).
TEST_F(SceneTest, AColourFillTooFaintToSeeIsNotDrawn) {
    struct Case {
        uint8_t alpha;
        bool drawn;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{128, true}, Case{255, true}}) {
        SCOPED_TRACE(int(c.alpha));
        wftest::RecordingRenderer recorder;
        wf::RefPtr<wf::LayerColor> fill(wf::LayerColor::create(wf::Color4B{0, 0, 0, c.alpha}, 1024, 3080));
        fill->visit(wf::DrawContext{&recorder});
        EXPECT_EQ(recorder.calls.size(), c.drawn ? 1u : 0u);
    }
}

} // namespace
