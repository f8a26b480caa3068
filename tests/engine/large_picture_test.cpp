// Full-screen pictures: every texel lands where the sprite's mapping puts it,
// in both triangles of the quad, also for textures far wider than the software
// renderer's triangle filler handles in one piece; a picture with a hole (the
// round fade's overlay) shows what is behind through it at every scale; a wholly
// opaque picture, copied plainly, shows what blending it would.
#include <array>
#include <cmath>
#include <cstring>

#include "engine/canvas/png_encoder.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

class LargePictureTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
    }
};

TEST_F(LargePictureTest, FullScreenQuadsMapEveryTexelInBothTriangles) {
    const std::pair<int, int> textures[] = {{1024, 768}, {2048, 512}, {800, 600}, {300, 200}};
    for (auto [tw, th] : textures) {
        SCOPED_TRACE(std::to_string(tw) + "x" + std::to_string(th));
        wf::RefPtr<wf::Texture> texture(wf::Texture::create(wftest::gradient(tw, th), "gradient"));
        auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
        ASSERT_TRUE(renderer);
        renderer->beginFrame();
        wf::Vertex corners[4];
        const wf::Vec2 at[4] = {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}};
        const wf::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) corners[i] = wf::Vertex{at[i], uv[i], wf::Color4F{1, 1, 1, 1}};
        renderer->drawQuad(texture.get(), corners, wf::BlendFunc::alphaNonPremultiplied());
        renderer->endFrame();
        wf::Image frame = renderer->readPixels();
        ASSERT_EQ(frame.width, 1024);
        int wrong = 0;
        for (int y = 8; y < 768; y += 37)
            for (int x = 8; x < 1024; x += 41) {
                const uint8_t* p = frame.at(x, y);
                int expectRed = x * 255 / 1023, expectGreen = y * 255 / 767;
                if (std::abs(p[0] - expectRed) > 6 || std::abs(p[1] - expectGreen) > 6) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(LargePictureTest, APictureWithAHoleShowsWhatIsBehindThroughItAtEveryScale) {
    // Black with a clear disc of radius 60 at the centre of 256 x 192 texels.
    wf::Image holed;
    holed.width = 256;
    holed.height = 192;
    holed.pixels.assign(size_t(256) * 192 * 4, 0);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            if ((x - 128) * (x - 128) + (y - 96) * (y - 96) > 60 * 60) holed.at(x, y)[3] = 255;
    const std::string folder = resourceFolder("holed");
    ASSERT_TRUE(wf::writePng(holed, folder + "holed.png"));
    wf::RefPtr<wf::Texture> overlay(wf::TextureCache::addImage("holed.png"));
    ASSERT_TRUE(overlay);
    wf::RefPtr<wf::Texture> behind(wf::Texture::create(wftest::gradient(1024, 768), "behind"));
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    auto quad = [](float cx, float cy, float w, float h) {
        const wf::Vec2 at[4] = {
            {cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}};
        const wf::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        std::array<wf::Vertex, 4> corners;
        for (int i = 0; i < 4; ++i) corners[size_t(i)] = wf::Vertex{at[i], uv[i], wf::Color4F{1, 1, 1, 1}};
        return corners;
    };
    auto frame = [&](float overlayScale) {
        renderer->beginFrame();
        renderer->drawQuad(behind.get(), quad(512, 384, 1024, 768).data(), wf::BlendFunc::alphaNonPremultiplied());
        if (overlayScale > 0)
            renderer->drawQuad(overlay.get(), quad(512, 384, 256 * overlayScale, 192 * overlayScale).data(),
                               wf::BlendFunc::alphaNonPremultiplied());
        renderer->endFrame();
        return renderer->readPixels();
    };
    const wf::Image alone = frame(0);
    EXPECT_TRUE(frame(17).pixels == alone.pixels) << "all the window shows is the inside of the hole";
    for (float scale : {6.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        const wf::Image shown = frame(scale);
        const float radius = 60 * scale;
        int wrong = 0;
        for (int y = 4; y < 768; y += 16)
            for (int x = 4; x < 1024; x += 16) {
                const float d = std::hypot(float(x) - 512, float(y) - 384);
                const uint8_t* p = shown.at(x, y);
                if (d < radius - 2 * scale) wrong += std::memcmp(p, alone.at(x, y), 4) != 0;
                else if (d > radius + 2 * scale && std::abs(float(x) - 512) < 128 * scale - scale &&
                         std::abs(float(y) - 384) < 96 * scale - scale)
                    wrong += p[0] + p[1] + p[2] > 8; // the overlay's black
            }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_TRUE(overlay->isClearIn(108, 76, 40, 40)) << "inside the disc";
    EXPECT_FALSE(overlay->isClearIn(0, 0, 40, 40)) << "the black corner";
    EXPECT_FALSE(overlay->isClearIn(60, 76, 40, 40)) << "the disc's rim";
}

// An opaque picture is copied without the blend (cheaper on the software renderer);
// it must show exactly what blending it would. Its twin, the same but for one texel
// at its last corner, is not opaque and goes through the blend: away from that
// corner the two frames are the same, upright, scaled down and up, and flipped.
TEST_F(LargePictureTest, AnOpaquePictureShowsWhatBlendingItWould) {
    const std::string folder = resourceFolder("opaque_picture");
    const wf::Image picture = wftest::gradient(300, 200);
    wf::Image twin = picture;
    twin.at(299, 199)[3] = 254;
    wf::Image below = wftest::gradient(1024, 768);
    for (size_t i = 0; i < below.pixels.size(); i += 4) std::swap(below.pixels[i], below.pixels[i + 2]);
    ASSERT_TRUE(wf::writePng(picture, folder + "opaque.png"));
    ASSERT_TRUE(wf::writePng(twin, folder + "nearly_opaque.png"));
    ASSERT_TRUE(wf::writePng(below, folder + "below.png"));

    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    auto frameWith = [&](const std::string& file, float scaleX, float scaleY) {
        wf::RefPtr<wf::Sprite> back(wf::Sprite::create("below.png")), front(wf::Sprite::create(file));
        back->setPosition(512, 384);
        front->setPosition(500, 380);
        front->setScale(scaleX, scaleY);
        renderer->beginFrame();
        back->visit(wf::DrawContext{renderer.get()});
        front->visit(wf::DrawContext{renderer.get()});
        renderer->endFrame();
        return renderer->readPixels();
    };
    const std::pair<float, float> scales[] = {{1.0f, 1.0f}, {0.78f, 0.78f}, {1.5f, 1.25f}, {-1.0f, 1.0f}};
    for (auto [sx, sy] : scales) {
        SCOPED_TRACE(std::to_string(sx) + " x " + std::to_string(sy));
        const wf::Image plain = frameWith("opaque.png", sx, sy), blended = frameWith("nearly_opaque.png", sx, sy);
        EXPECT_TRUE(wf::TextureCache::getTextureForKey("opaque.png")->isOpaque());
        EXPECT_FALSE(wf::TextureCache::getTextureForKey("nearly_opaque.png")->isOpaque());
        // The twin's odd texel is the picture's last, at the bottom right (at the left when flipped).
        const float cornerX = 500 + 150 * sx, cornerY = 384 + (384 - 380) + 100 * sy;
        int differing = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                if (std::fabs(x - cornerX) < 4 && std::fabs(y - cornerY) < 4) continue;
                if (std::memcmp(plain.at(x, y), blended.at(x, y), 4) != 0) ++differing;
            }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
