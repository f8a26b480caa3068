// Render textures and snapshots: the eraser lowers only alpha under the
// brush, source-over keeps straight colours, a quad's diagonal is never
// blended twice, the canvas is marked for upload only after a change, and a
// snapshot is upright with its alpha channel.
#include <array>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/canvas/canvas_rasterizer.h"
#include "engine/canvas/png_encoder.h"
#include "engine/canvas/render_texture.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace {

wf::Image filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    wf::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r, image.pixels[i + 1] = g, image.pixels[i + 2] = b, image.pixels[i + 3] = a;
    }
    return image;
}

// A soft round spot: opaque in the middle, fading to nothing at the rim.
wf::Image softBrush(int size) {
    wf::Image image = filled(size, size, 255, 255, 255, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            image.at(x, y)[3] = uint8_t(std::lround(255.0f * std::clamp(1.5f - 1.5f * d, 0.0f, 1.0f)));
        }
    return image;
}

wf::Sprite* spriteOf(wf::Image image) { return wf::Sprite::createWithTexture(wf::Texture::create(std::move(image))); }

class RenderTextureTest : public ::testing::Test {
protected:
    void TearDown() override { wf::AutoreleasePool::drain(); }
};

// The floor task's stroke in small: a filled canvas, many stamps of a rotated soft brush at one point.
wf::Image eraseStroke() {
    wf::seedRandom(5);
    wf::RenderTexture* canvas = wf::RenderTexture::create(64, 48);
    canvas->clear({0.8f, 0.4f, 0.2f, 1.0f});
    wf::Node* room = wf::Node::create();
    wf::Sprite* brush = spriteOf(softBrush(16));
    brush->setBlendFunc(wf::BlendFunc::eraser());
    brush->setScale(2.0f, 1.0f);
    room->addChild(brush);
    canvas->begin();
    for (int i = 0; i < 40; ++i) {
        brush->setPosition(30, 20);
        brush->setRotation(float(wf::random32() % 360));
        canvas->setColorMask({false, false, false, true});
        canvas->drawNode(brush);
        canvas->setColorMask({});
    }
    canvas->end();
    return canvas->canvas();
}

TEST_F(RenderTextureTest, EraserLowersOnlyAlphaUnderTheBrushAndRepeatsExactly) {
    const wf::Image first = eraseStroke();
    const wf::Image second = eraseStroke();
    EXPECT_EQ(first.pixels, second.pixels);
    wf::writePng(first, wftest::EngineFixture::artefactDir() + "eraser_stroke.png");

    int lowered = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            const uint8_t* p = first.at(x, y);
            ASSERT_EQ(p[0], 204) << x << "," << y;
            ASSERT_EQ(p[1], 102);
            ASSERT_EQ(p[2], 51);
            // Canvas row 0 is the top: world y 20 is row 27-28. The rotated 32 x 16 brush reaches 16 units at most.
            const float dx = x + 0.5f - 30.0f, dy = (48 - y - 0.5f) - 20.0f;
            if (std::hypot(dx, dy) > 16.5f) { ASSERT_EQ(p[3], 255) << x << "," << y; }
            if (p[3] < 255) ++lowered;
        }
    EXPECT_EQ(first.at(30, 28)[3], 0); // the opaque middle of the brush clears it
    EXPECT_GT(lowered, 300);
}

TEST_F(RenderTextureTest, BlendResultsPerPixel) {
    // One quad of texel colour (255, 0, 0, 128) over a one-pixel canvas, by blend and backdrop.
    struct Case {
        const char* name;
        wf::BlendFunc blend;
        wf::ColorMask mask;
        std::array<uint8_t, 4> backdrop, expected;
    };
    const Case cases[] = {
        {"over clear keeps straight colour",
         wf::BlendFunc::alphaNonPremultiplied(),
         {},
         {0, 0, 0, 0},
         {255, 0, 0, 128}},
        {"over opaque mixes", wf::BlendFunc::alphaNonPremultiplied(), {}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {"eraser, alpha only",
         wf::BlendFunc::eraser(),
         {false, false, false, true},
         {10, 20, 30, 255},
         {10, 20, 30, 127}},
        {"eraser, all channels (rounds down)", wf::BlendFunc::eraser(), {}, {10, 20, 30, 255}, {4, 9, 14, 127}},
        {"additive", wf::BlendFunc::additive(), {}, {100, 100, 100, 100}, {228, 100, 100, 164}},
        {"mask keeps red",
         wf::BlendFunc::alphaNonPremultiplied(),
         {false, true, true, true},
         {7, 0, 0, 0},
         {7, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wf::Image target = filled(1, 1, c.backdrop[0], c.backdrop[1], c.backdrop[2], c.backdrop[3]);
        wf::Image texel = filled(1, 1, 255, 0, 0, 128);
        wf::RefPtr<wf::Texture> texture = wf::Texture::create(texel);
        wf::CanvasRasterizer rasterizer;
        rasterizer.setTarget(&target, {0, 0});
        rasterizer.setColorMask(c.mask);
        wf::Vertex quad[4] = {{{0, 0}, {0, 1}, {}}, {{1, 0}, {1, 1}, {}}, {{1, 1}, {1, 0}, {}}, {{0, 1}, {0, 0}, {}}};
        rasterizer.drawQuad(texture.get(), quad, c.blend);
        EXPECT_EQ(std::vector<uint8_t>(target.pixels.begin(), target.pixels.end()),
                  std::vector<uint8_t>(c.expected.begin(), c.expected.end()));
    }
}

TEST_F(RenderTextureTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // Additive plain-colour quads, axis-aligned and turned: a pixel hit twice would read 200.
    for (float angle : {0.0f, 37.0f, 45.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        wf::Image target = filled(64, 64, 0, 0, 0, 0);
        wf::CanvasRasterizer rasterizer;
        rasterizer.setTarget(&target, {0, 0});
        const float c = std::cos(angle * 3.14159265f / 180.0f), s = std::sin(angle * 3.14159265f / 180.0f);
        auto corner = [&](float x, float y) { return wf::Vec2(32 + x * c - y * s, 32 + x * s + y * c); };
        const wf::Color4F colour{100 / 255.0f, 0, 0, 1};
        wf::Vertex quad[4] = {{corner(-20, -10), {}, colour},
                              {corner(20, -10), {}, colour},
                              {corner(20, 10), {}, colour},
                              {corner(-20, 10), {}, colour}};
        rasterizer.drawQuad(nullptr, quad, {wf::BlendFactor::One, wf::BlendFactor::One});
        int covered = 0;
        for (size_t i = 0; i < target.pixels.size(); i += 4) {
            ASSERT_TRUE(target.pixels[i] == 0 || target.pixels[i] == 100) << int(target.pixels[i]);
            covered += target.pixels[i] == 100;
        }
        EXPECT_NEAR(covered, 800, 40);
        if (angle == 0.0f) { EXPECT_EQ(covered, 800); }

        // The eraser scans a sprite's quad as one polygon: it must clear exactly the same pixels.
        wf::Image dirt = filled(64, 64, 9, 9, 9, 255);
        wf::RefPtr<wf::Texture> opaque = wf::Texture::create(filled(4, 4, 255, 255, 255, 255));
        rasterizer.setTarget(&dirt, {0, 0});
        rasterizer.setColorMask({false, false, false, true});
        const wf::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) quad[i].texCoord = uv[i], quad[i].color = {};
        rasterizer.drawQuad(opaque.get(), quad, wf::BlendFunc::eraser());
        for (size_t i = 0; i < dirt.pixels.size(); i += 4)
            ASSERT_EQ(dirt.pixels[i + 3] == 0, target.pixels[i] == 100) << "pixel " << i / 4;
    }
}

TEST_F(RenderTextureTest, CanvasIsMarkedForUploadOnlyAfterAChange) {
    wf::RenderTexture* canvas = wf::RenderTexture::create(32, 32);
    wf::Texture* texture = canvas->getSprite()->getTexture();
    texture->clearDirty();
    canvas->begin();
    canvas->end();
    EXPECT_FALSE(texture->isDirty());

    wf::Sprite* dot = spriteOf(filled(4, 4, 255, 255, 255, 255));
    dot->setPosition(10, 10);
    canvas->begin();
    for (int i = 0; i < 5; ++i) canvas->drawNode(dot);
    EXPECT_FALSE(texture->isDirty()); // nothing is uploaded mid-stroke
    canvas->end();
    EXPECT_TRUE(texture->isDirty());

    texture->clearDirty();
    canvas->clear({0, 0, 0, 0});
    EXPECT_TRUE(texture->isDirty());
    EXPECT_EQ(canvas->getBoundingBox().size.width, 32);
}

TEST_F(RenderTextureTest, SnapshotIsUprightWithAlphaAndSkipsHiddenNodes) {
    const std::string path = wftest::EngineFixture::artefactDir() + "snapshot_test.png";
    wf::Node* room = wf::Node::create();
    room->setPosition(100, 50); // the snapshot follows the room wherever it sits in the world
    wf::Sprite* red = spriteOf(filled(10, 10, 255, 0, 0, 255));
    red->setAnchorPoint({0, 0});
    red->setPosition(0, 0);
    wf::Sprite* hidden = spriteOf(filled(10, 10, 0, 255, 0, 255));
    hidden->setAnchorPoint({0, 0});
    hidden->setPosition(20, 0);
    hidden->setVisible(false);
    room->addChild(red);
    room->addChild(hidden);

    ASSERT_TRUE(wf::saveSnapshot(room, 40, 20, {120, 60}, path));
    auto bytes = wf::Files::readBytes(path);
    ASSERT_TRUE(bytes);
    wf::Image shot = wf::Image::decode(*bytes);
    ASSERT_EQ(shot.width, 40);
    ASSERT_EQ(shot.height, 20);
    // The red square sits at world (100..110, 50..60): the bottom-left of the 40 x 20 window around (120, 60).
    EXPECT_EQ(std::vector<uint8_t>(shot.at(5, 15), shot.at(5, 15) + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(shot.at(5, 5)[3], 0);   // above it: transparent
    EXPECT_EQ(shot.at(25, 15)[3], 0); // the hidden square is not drawn
    EXPECT_FALSE(wf::saveSnapshot(room, 0, 20, {0, 0}, path));
}

} // namespace

namespace {

class RenderTextureOnScreenTest : public wftest::EngineFixture {};

TEST_F(RenderTextureOnScreenTest, ErasedCanvasShowsWhatIsBehindIt) {
    // The floor task's layering: a green floor, the dirt canvas over it, a hole erased in the dirt.
    start();
    wf::Scene* scene = wf::Scene::create();
    wf::Sprite* floor = spriteOf(filled(100, 100, 0, 200, 0, 255));
    floor->setPosition(200, 600);
    scene->addChild(floor);
    wf::RenderTexture* dirt = wf::RenderTexture::create(160, 120);
    dirt->setPosition(200, 600);
    dirt->setOrigin({120, 540}); // the canvas covers world (120..280, 540..660)
    dirt->clear({0.5f, 0.3f, 0.1f, 1.0f});
    scene->addChild(dirt);
    wf::Sprite* brush = spriteOf(filled(40, 40, 255, 255, 255, 255));
    brush->setBlendFunc(wf::BlendFunc::eraser());
    brush->setPosition(200, 600);
    scene->addChild(brush, -10);
    brush->setVisible(false); // only ever drawn into the canvas
    runScene(scene);
    dirt->begin();
    dirt->setColorMask({false, false, false, true});
    brush->setVisible(true);
    dirt->drawNode(brush);
    brush->setVisible(false);
    dirt->setColorMask({});
    dirt->end();
    frames(2);
    auto bytes = wf::Files::readBytes(screenshot("render_texture_on_screen"));
    ASSERT_TRUE(bytes);
    wf::Image shot = wf::Image::decode(*bytes);
    ASSERT_FALSE(shot.empty());
    auto at = [&](float x, float y) { // design point to screenshot pixel
        const uint8_t* p = shot.at(int(x * shot.width / 1024), int((768 - y) * shot.height / 768));
        return std::vector<uint8_t>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(200, 600), (std::vector<uint8_t>{0, 200, 0}));   // the hole shows the floor
    EXPECT_EQ(at(260, 560), (std::vector<uint8_t>{128, 77, 26})); // the dirt elsewhere
}

} // namespace
