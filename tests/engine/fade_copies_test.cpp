// What a frame draws and copies around a fade: the frames a fade leaves for its new
// scene's renderer copies, the share of them a frame makes whatever its time budget,
// draws outside the output or under the fade's overlay that make no copy, and colour
// fills too faint to see.
#include "engine/render/alpha_map.h"
#include "engine/render/picture_decoder.h"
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

// Copies owed whose pixels no worker has begun: the frame's spare time decodes the
// small ones here (a decoding cannot be cut short, so a large one is left to the
// workers or to its draw); without a deadline nothing is decoded ahead.
TEST_F(SceneTest, SpareTimeBeforeADeadlineDecodesSmallPicturesHere) {
    writePicture("here_small.png", 64, 64);
    writePicture("here_large.png", 512, 512); // 1 MB of pixels
    const int workers = wf::PictureDecoder::workers();
    wf::PictureDecoder::setWorkers(0); // every picture waits for whoever needs it first
    auto renderer = wf::SdlRenderer::createOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    wf::RefPtr<wf::Sprite> small(wf::Sprite::create("here_small.png")), large(wf::Sprite::create("here_large.png"));
    renderer->uploadAhead(1000.0);
    EXPECT_FALSE(small->getTexture()->pixelsReady()) << "no deadline";
    renderer->uploadAhead(1000.0, 10);
    EXPECT_TRUE(small->getTexture()->pixelsReady());
    EXPECT_FALSE(large->getTexture()->pixelsReady());
    renderer->uploadAhead(1000.0, 9);
    EXPECT_TRUE(small->getTexture()->getRendererHandle()) << "copied once decoded";
    wf::PictureDecoder::setWorkers(workers);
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

// The part of a picture that is not wholly opaque, in whole tiles cut to the picture.
TEST(AlphaMapTest, SeeThroughBoundsAreTheTilesNotWhollyOpaque) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> translucent; // texels of alpha 200
        int x, y, w, h;
    };
    const Case cases[] = {
        {100, 80, {}, 0, 0, 0, 0},                    // opaque: nothing shows through
        {100, 80, {{40, 70}}, 32, 64, 32, 16},        // one texel: its tile, cut to the picture
        {100, 80, {{5, 5}, {99, 40}}, 0, 0, 100, 64}, // two tiles: the rectangle over both
    };
    for (const Case& c : cases) {
        wf::Image image;
        image.width = c.width;
        image.height = c.height;
        image.pixels.assign(size_t(c.width) * c.height * 4, 255);
        for (auto [x, y] : c.translucent) image.at(x, y)[3] = 200;
        int x = -1, y = -1, w = -1, h = -1;
        ASSERT_TRUE(wf::AlphaMap::of(image).seeThroughBounds(x, y, w, h));
        EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({c.x, c.y, c.w, c.h}));
    }
    int x, y, w, h;
    EXPECT_FALSE(wf::AlphaMap().seeThroughBounds(x, y, w, h)) << "no map: nothing is known";
}

// At a fade's middle its overlay covers the window but for its hole: a picture of the
// new scene under the overlay's opaque part makes no copy until the growing hole
// reaches it; one in the hole is drawn at once.
TEST_F(SceneTest, UnderTheFadesOverlayOnlyTheHoleIsDrawn) {
    writePicture("hidden_corner.png", 64, 64);
    writePicture("in_the_hole.png", 16, 16);
    wf::Image overlay; // black, with a clear square of 32 x 32 at its middle
    overlay.width = 1024;
    overlay.height = 768;
    overlay.pixels.assign(size_t(1024) * 768 * 4, 0);
    for (size_t i = 3; i < overlay.pixels.size(); i += 4) overlay.pixels[i] = 255;
    for (int y = 368; y < 400; ++y)
        for (int x = 496; x < 528; ++x) overlay.at(x, y)[3] = 0;
    ASSERT_TRUE(overlay.savePng(pictureFolder + "/hole_fade.png"));
    wf::TextureCache::addImage("hole_fade.png")->getImage(); // decoded, its alpha map made

    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    wf::Scene* next = wf::Scene::create();
    wf::Sprite* corner = wf::Sprite::create("hidden_corner.png");
    corner->setPosition(100, 100);
    wf::Sprite* middle = wf::Sprite::create("in_the_hole.png");
    middle->setPosition(512, 384);
    next->addChild(corner);
    next->addChild(middle);
    auto* fade = wf::TransitionOverlayZoom::create(1.0f, next, "hole_fade.png");
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    director->setRenderer(renderer.get());
    while (!fade->showsInScene()) frames(1);
    EXPECT_TRUE(middle->getTexture()->getRendererHandle()) << "in the hole";
    EXPECT_FALSE(corner->getTexture()->getRendererHandle()) << "under the overlay";
    frames(20); // the hole has grown past the corner
    EXPECT_TRUE(corner->getTexture()->getRendererHandle());
    director->setRenderer(nullptr);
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
