// Sprites: pictures by file name through the texture cache, picture swaps,
// the stand-in for a missing file, and the quad a sprite hands to the
// renderer (full transform, flip, colour, opacity times the parents').
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

// The calls build on each other: one sprite goes through a small, a large and a missing picture,
// so each size check also proves that the size before it was replaced.
TEST_F(SceneTest, SpritePicturesComeByFileNameAndSwap) {
    writePicture("Test_Small.png", 4, 2);
    writePicture("Test_Large.png", 30, 20);
    wf::Sprite* sprite = wf::Sprite::create("Test_Small.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), wf::Size(4, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), wf::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getFileName(), "Test_Small.png");
    // Compares pointers, so the cache must hand out the very texture the sprite holds, not an
    // equal copy.
    EXPECT_EQ(sprite->getTexture(), wf::TextureCache::getTextureForKey("Test_Small.png")) << "one texture per file";

    EXPECT_TRUE(sprite->setTexture("Test_Large.png"));
    EXPECT_EQ(sprite->getContentSize(), wf::Size(30, 20)) << "the content size follows the picture";
    EXPECT_EQ(sprite->getFileName(), "Test_Large.png");

    // A picture that cannot be read: a plain stand-in of a fixed size, drawn, logged once per name.
    trace.clear();
    // setTexture answers true even here, so its result does not tell a caller that the file was
    // missing.
    EXPECT_TRUE(sprite->setTexture("No_Such_Picture.png"));
    EXPECT_EQ(sprite->getFileName(), "No_Such_Picture.png") << "the dump still names what was asked for";
    EXPECT_EQ(sprite->getContentSize(), wf::Size(96, 96)) << "the box stays, a finger can still touch it";

    // The second request for this name. It must add no log line, or the count of 2 below would be
    // 3.
    wf::Sprite* missing = wf::Sprite::create("No_Such_Picture.png");
    ASSERT_NE(missing, nullptr) << "a missing file still gives a sprite";
    EXPECT_EQ(missing->getContentSize(), wf::Size(96, 96));
    EXPECT_EQ(missing->getTexture(), sprite->getTexture()) << "one stand-in for every missing picture";
    wf::Sprite* other = wf::Sprite::create("Another_Missing_Picture.png");
    EXPECT_EQ(other->getContentSize(), wf::Size(96, 96));
    EXPECT_EQ(events("log").size(), 2u) << "one line per missing name, however often it is asked for";
    EXPECT_EQ(wf::Sprite::create("")->getTexture(), nullptr) << "no name, no picture";

    layer->addChild(missing);
    wftest::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    frames(1);
    EXPECT_FALSE(renderer.calls.empty()) << "the stand-in is drawn";
    // The renderer is a local of this test, so the director has to let go of it before it is
    // destroyed.
    director->setRenderer(nullptr);
}

TEST_F(SceneTest, SpriteDrawsOneQuadUnderItsWholeTransform) {
    wf::Node* parent = wf::Node::create();
    parent->setOpacity(128);
    parent->setPosition(100, 0);
    wf::Sprite* sprite = wf::Sprite::createWithTexture(wftest::makeTexture(4, 2));
    sprite->setPosition(200, 100);
    // 4 x 2 scaled by 10 and 5 gives 40 x 10. The uneven factors would show a swap of the two
    // axes.
    sprite->setScale(10, 5);
    // Clockwise, an offset (x, y) from the centre becomes (y, -x): the bottom-left corner (-20,
    // -5) goes to (-5, 20), which is (295, 120) on screen.
    sprite->setRotation(90);
    sprite->setFlippedX(true);
    sprite->setOpacity(51);
    sprite->setColor({255, 0, 102});
    parent->addChild(sprite);
    layer->addChild(parent);

    wftest::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    frames(1);
    director->setRenderer(nullptr);
    // The parent is a plain node and adds no call of its own; it shows only through its position
    // and opacity.
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(call.texture, sprite->getTexture());
    ASSERT_EQ(call.vertices.size(), 4u);
    ASSERT_EQ(call.indices.size(), 6u);

    // Corners bottom-left, bottom-right, top-right, top-left of the 40 x 10 picture,
    // turned a quarter clockwise about its centre (300, 100).
    const wf::Vec2 expected[4] = {{295, 120}, {295, 80}, {305, 80}, {305, 120}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(call.vertices[i].position.x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(call.vertices[i].position.y, expected[i].y, 1e-3) << i;
    }
    // Flipped in x: the left corners show the right edge of the picture; rows run top-down.
    EXPECT_EQ(call.vertices[0].texCoord, wf::Vec2(1, 1));
    // Vertex 2 is the top-right corner: the flip gives it the picture's left edge, u = 0, and the
    // top row is v = 0.
    EXPECT_EQ(call.vertices[2].texCoord, wf::Vec2(0, 0));
    EXPECT_NEAR(call.vertices[0].color.a, (128.0f / 255) * (51.0f / 255), 1e-4) << "opacity times the parents'";
    // Red stays at 1 though alpha is about 0.1, so the colour is not multiplied by the opacity.
    // Blue is 102 / 255 = 0.4.
    EXPECT_NEAR(call.vertices[0].color.r, 1.0f, 1e-6);
    EXPECT_NEAR(call.vertices[0].color.g, 0.0f, 1e-6);
    EXPECT_NEAR(call.vertices[0].color.b, 0.4f, 1e-6);
}

} // namespace

// --- on the real (headless software) renderer ---------------------------------------

#include <fstream>
#include <iterator>

#include "engine/scene/scene.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

// Starts the engine in SetUp, after the base fixture's own, so that a test can run scenes and take
// screenshots at once.
class SpritePictureTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
    }
};

TEST_F(SpritePictureTest, FullScreenSpritesShowEveryTexelWhereItBelongs) {
    struct Case {
        const char* what;
        bool flipX, flipY;
    };
    for (const Case& c :
         {Case{"plain", false, false}, Case{"flipped x", true, false}, Case{"flipped y", false, true}}) {
        wf::Scene* scene = wf::Scene::create();
        wf::Sprite* picture =
            wf::Sprite::createWithTexture(wf::Texture::create(wftest::gradient(1024, 768), "gradient"));
        // Half of 1024 x 768: with the anchor in the middle the picture covers the screen exactly,
        // one texel to a pixel.
        picture->setPosition(512, 384);
        picture->setFlippedX(c.flipX);
        picture->setFlippedY(c.flipY);
        scene->addChild(picture);
        runScene(scene);
        frames(1);
        // The suffix gives each case its own screenshot name.
        std::ifstream in(screenshot(std::string("sprite_full_") + (c.flipX ? "x" : "") + (c.flipY ? "y" : "")),
                         std::ios::binary);
        wf::Image shot = wf::Image::decode({std::istreambuf_iterator<char>(in), {}});
        // Stops here if the screenshot could not be read, before the loop below reaches into its
        // pixels.
        ASSERT_EQ(shot.width, 1024) << c.what;
        int wrong = 0;
        // 21 rows by 25 columns, 525 samples, spread over both sides of the quad's diagonal.
        for (int y = 8; y < 768; y += 37)
            for (int x = 8; x < 1024; x += 41) {
                const uint8_t* p = shot.at(x, y);
                // A flip mirrors the index: at x = 8 the flipped picture shows column 1015, whose
                // red is 1015 * 255 / 1023 = 253 instead of 1.
                int tx = c.flipX ? 1023 - x : x, ty = c.flipY ? 767 - y : y;
                // Red grows by one about every 4 columns and green about every 3 rows, so a
                // tolerance of 6 allows a shift of roughly 24 columns or 18 rows.
                if (std::abs(p[0] - tx * 255 / 1023) > 6 || std::abs(p[1] - ty * 255 / 767) > 6) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.what << ": both triangles of the quad map the picture exactly";
    }
}

} // namespace
