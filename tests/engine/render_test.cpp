// The renderer: the design space stretched over any output size (exact fit,
// y up), texture orientation, vertex opacity, re-upload of changed pixels,
// PNG round trips, the texture cache's failures, and screenshots.
#include <filesystem>

#include "engine/platform/files.h"
#include "engine/render/blend.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace {

using wf::Vertex;

// Builds an image of one colour, four bytes per pixel in RGBA order. The width is widened to
// size_t before multiplying, so the byte count is not computed in int.
wf::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    wf::Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        image.pixels[size_t(i) * 4 + 0] = r;
        image.pixels[size_t(i) * 4 + 1] = g;
        image.pixels[size_t(i) * 4 + 2] = b;
        image.pixels[size_t(i) * 4 + 3] = a;
    }
    return image;
}

// A design-space rectangle as the four corners a sprite hands over.
void quad(Vertex out[4], float x0, float y0, float x1, float y1, float alpha = 1.0f) {
    // Corners run from bottom left to bottom right, top right and top left, with y growing
    // upwards. Image rows run downwards, so the bottom corners take v = 1 and the top ones v = 0;
    // swapping them would turn pictures upside down.
    const wf::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const wf::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) out[i] = Vertex{corners[i], uv[i], wf::Color4F{1, 1, 1, alpha}};
}

// Row 0 is the top of the image, so the design space's bottom edge is at y = h - 1. The pointer
// refers into the image and must not outlive it.
const uint8_t* pixel(const wf::Image& image, int x, int y) { return image.at(x, y); }

class RenderTest : public wftest::EngineFixture {
protected:
    // The base set-up has to run before start(), and each test then begins with a running engine.
    void SetUp() override {
        EngineFixture::SetUp();
        start();
    }
};

TEST_F(RenderTest, DesignSpaceIsStretchedOverEveryOutputSize) {
    // The shapes range from the design space's own 4:3 to wide and portrait, so a renderer that
    // kept the aspect ratio with bars would miss the expected edges.
    const std::pair<int, int> sizes[] = {{1024, 768}, {1136, 640}, {960, 640}, {2048, 1536}, {640, 1136}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto renderer = wf::SdlRenderer::createOffscreen(w, h);
        ASSERT_TRUE(renderer);
        renderer->beginFrame();
        Vertex corners[4];
        // The bottom-left quarter of the design space, in red.
        quad(corners, 0, 0, 512, 384);
        // quad() leaves the corners white; with no texture bound, the vertex colour alone decides
        // what is drawn.
        for (auto& v : corners) v.color = wf::Color4F{1, 0, 0, 1};
        renderer->drawQuad(nullptr, corners, wf::BlendFunc::alphaNonPremultiplied());
        renderer->endFrame();
        wf::Image frame = renderer->readPixels();
        ASSERT_EQ(frame.width, w);
        ASSERT_EQ(frame.height, h);
        // Inside, just past each edge of the quarter, and far away.
        EXPECT_EQ(pixel(frame, 2, h - 3)[0], 255);
        // For 1136 x 640 the quarter ends at x = 568 and y = 320. The samples are then (565, 322)
        // inside, (570, 637) just right of it and (2, 317) just above it.
        EXPECT_EQ(pixel(frame, w / 2 - 3, h / 2 + 2)[0], 255);
        EXPECT_EQ(pixel(frame, w / 2 + 2, h - 3)[0], 0);
        EXPECT_EQ(pixel(frame, 2, h / 2 - 3)[0], 0);
        EXPECT_EQ(pixel(frame, w - 3, 2)[0], 0);
        EXPECT_EQ(pixel(frame, w - 3, 2)[3], 255); // the clear is opaque black
    }
}

TEST_F(RenderTest, TexturesShowUprightWithVertexOpacity) {
    auto renderer = wf::SdlRenderer::createOffscreen(64, 48);
    ASSERT_TRUE(renderer);
    // Quadrants: top red | green, bottom blue | white.
    wf::Image picture = solid(16, 16, 0, 0, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = picture.at(x, y);
            bool right = x >= 8, bottom = y >= 8;
            // Red is lit in the top left and bottom right, green on the right and blue at the
            // bottom. That gives red, green, blue and white quadrants, so a flip on either axis
            // changes the corners checked below.
            p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = bottom ? 255 : 0;
        }
    wf::RefPtr<wf::Texture> texture(wf::Texture::create(picture, "quad"));
    Vertex corners[4];
    quad(corners, 0, 0, 1024, 768);
    renderer->beginFrame();
    renderer->drawQuad(texture.get(), corners, wf::BlendFunc::alphaNonPremultiplied());
    wf::Image frame = renderer->readPixels();
    // The pointer pair spans three bytes, so alpha is left out of the comparison.
    EXPECT_EQ(std::vector<uint8_t>(pixel(frame, 0, 0), pixel(frame, 0, 0) + 3), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(pixel(frame, 63, 0), pixel(frame, 63, 0) + 3), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(std::vector<uint8_t>(pixel(frame, 0, 47), pixel(frame, 0, 47) + 3), (std::vector<uint8_t>{0, 0, 255}));

    // Half opacity over black: half the colour.
    quad(corners, 0, 0, 1024, 768, 0.5f);
    // beginFrame clears the last picture to black. Without that, blending the same picture over
    // itself would still read 255, not about 255 * 0.5 = 127.5.
    renderer->beginFrame();
    renderer->drawQuad(texture.get(), corners, wf::BlendFunc::alphaNonPremultiplied());
    frame = renderer->readPixels();
    EXPECT_NEAR(pixel(frame, 63, 47)[1], 128, 2);
    EXPECT_NEAR(pixel(frame, 0, 0)[0], 128, 2);
}

TEST_F(RenderTest, ChangedPixelsAreUploadedAgain) {
    auto renderer = wf::SdlRenderer::createOffscreen(32, 24);
    ASSERT_TRUE(renderer);
    wf::RefPtr<wf::Texture> texture(wf::Texture::create(solid(4, 4, 255, 0, 0), "canvas"));
    Vertex corners[4];
    quad(corners, 0, 0, 1024, 768);
    renderer->beginFrame();
    renderer->drawQuad(texture.get(), corners, wf::BlendFunc::alphaNonPremultiplied());
    // This first draw makes the renderer take up the red pixels, so the change below really tests
    // a second upload.
    EXPECT_EQ(renderer->readPixels().at(16, 12)[0], 255);
    // Writing through mutableImage() is the only signal given; the texture object and its size
    // stay the same, and the next draw must still pick up the new pixels.
    texture->mutableImage() = solid(4, 4, 0, 0, 255);
    renderer->beginFrame();
    renderer->drawQuad(texture.get(), corners, wf::BlendFunc::alphaNonPremultiplied());
    wf::Image frame = renderer->readPixels();
    EXPECT_EQ(frame.at(16, 12)[0], 0);
    EXPECT_EQ(frame.at(16, 12)[2], 255);
}

TEST_F(RenderTest, PngRoundTripAndGarbage) {
    // The odd size and the single different pixel expose swapped rows or columns. The low alpha
    // exposes premultiplying: 10 * 40 / 255 rounds to 2, which would come back as 13 instead of
    // 10.
    wf::Image picture = solid(3, 2, 10, 20, 30, 40);
    picture.at(2, 1)[0] = 250;
    std::string path = artefactDir() + "render_round_trip.png";
    ASSERT_TRUE(picture.savePng(path));
    auto bytes = wf::Files::readBytes(path);
    ASSERT_TRUE(bytes);
    wf::Image back = wf::Image::decode(*bytes);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels); // straight alpha survives

    EXPECT_TRUE(wf::Image::decode({}).empty());
    // Starts like a PNG but has no valid content after that, so recognising the first bytes is not
    // enough to accept it.
    EXPECT_TRUE(wf::Image::decode({0x89, 'P', 'N', 'G', 1, 2, 3}).empty());
    EXPECT_FALSE(wf::Image().savePng(artefactDir() + "empty.png"));
}

TEST_F(RenderTest, TextureCacheFailsSoftlyAndKeepsHeldTextures) {
    // Removes the events from start(), so the log line checked below belongs to the failed load.
    clearTrace();
    EXPECT_EQ(wf::TextureCache::addImage("No_Such_Picture.png"), nullptr);
    EXPECT_FALSE(traceEvents("log").empty());

    std::string path = artefactDir() + "cache_picture.png";
    ASSERT_TRUE(solid(8, 4, 1, 2, 3).savePng(path));
    wf::Texture* first = wf::TextureCache::addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getWidth(), 8);
    // The same pointer means the second call was served from the cache and made no new texture.
    EXPECT_EQ(wf::TextureCache::addImage(path), first);
    // Takes a reference before the cache gives up its own; reading the texture after
    // removeAllTextures() relies on it.
    wf::RefPtr<wf::Texture> held(first);
    wf::TextureCache::removeAllTextures();
    // A lookup by key does not load anything, so it stays null until addImage reads the file
    // again.
    EXPECT_EQ(wf::TextureCache::getTextureForKey(path), nullptr);
    EXPECT_EQ(held->getWidth(), 8);
    EXPECT_NE(wf::TextureCache::addImage(path), nullptr);
}

TEST(BlendTest, GlEnumsMapToFactors) {
    using F = wf::BlendFactor;
    // The last two rows are numbers with no matching factor; both fall back to One.
    const std::pair<int, F> cases[] = {{0, F::Zero},       {1, F::One},
                                       {768, F::SrcColor}, {769, F::OneMinusSrcColor},
                                       {770, F::SrcAlpha}, {771, F::OneMinusSrcAlpha},
                                       {772, F::DstAlpha}, {773, F::OneMinusDstAlpha},
                                       {774, F::DstColor}, {775, F::OneMinusDstColor},
                                       {12345, F::One},    {-1, F::One}};
    for (auto [gl, factor] : cases) EXPECT_EQ(wf::BlendFunc::factorFromGL(gl), factor) << gl;
}

// Unlike RenderTest, this leaves start() to the test body, because the window size has to be set
// in options first.
class WindowSizeTest : public wftest::EngineFixture {};

TEST_F(WindowSizeTest, InputAndScreenshotsFollowTheWindowSize) {
    options.windowWidth = 1136;
    options.windowHeight = 640;
    start();
    // Window points count down from the top left, design points up from the bottom left. For (284,
    // 480): 284 / 1136 * 1024 = 256, and 768 - 480 / 640 * 768 = 192.
    const struct {
        float px, py, x, y;
    } cases[] = {{0, 0, 0, 768}, {1136, 640, 1024, 0}, {568, 320, 512, 384}, {284, 480, 256, 192}};
    for (const auto& c : cases) {
        wf::Vec2 p = wf::EngineHost::windowToDesign(c.px, c.py);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
    frames(1);
    std::string path = screenshot("window_1136x640");
    auto bytes = wf::Files::readBytes(path);
    ASSERT_TRUE(bytes);
    wf::Image shot = wf::Image::decode(*bytes);
    // The screenshot has the window's size in pixels, not the 1024 x 768 of the design space.
    EXPECT_EQ(shot.width, 1136);
    EXPECT_EQ(shot.height, 640);
}

} // namespace
