// Pictures turned by a hair or by a little, and pictures far larger than the
// output: every part still shows where it belongs. The software renderer draws
// an unturned picture as a plain copy and a turned one as triangles; a turn too
// small to see must look like no turn at all, and a picture at scale 17 must show
// the same texels as one that fits.
#include <cstdlib>

#include <SDL.h>

#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

class RotatedPictureTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
    }
};

wf::Image drawSprite(wf::SdlRenderer& renderer, wf::Texture* texture, wf::Vec2 at, float degrees, float scale = 1,
                     bool flipX = false) {
    wf::Sprite* sprite = wf::Sprite::createWithTexture(texture);
    sprite->setPosition(at.x, at.y);
    sprite->setRotation(degrees);
    sprite->setScale(scale);
    sprite->setFlippedX(flipX);
    renderer.beginFrame();
    sprite->visit(wf::DrawContext{&renderer});
    renderer.endFrame();
    return renderer.readPixels();
}

// Pixels inside [x0, x1) x [y0, y1), a rim of 3 pixels left out, where a and b differ by more than 24 in a channel.
int differing(const wf::Image& a, const wf::Image& b, int x0, int y0, int x1, int y1) {
    int wrong = 0;
    for (int y = std::max(0, y0 + 3); y < std::min(a.height, y1 - 3); ++y)
        for (int x = std::max(0, x0 + 3); x < std::min(a.width, x1 - 3); ++x)
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])) > 24) {
                    ++wrong;
                    break;
                }
    return wrong;
}

// The title sways through 3e-6 degrees once a second; the software renderer once lost a
// triangle of such a picture. Turns from none to 0.17 degrees show the unturned picture,
// and (under a display) what the window's accelerated renderer shows.
TEST_F(RotatedPictureTest, SlightlyTurnedPicturesShowWhole) {
    const std::pair<int, int> sizes[] = {{1024, 768}, {600, 200}, {301, 157}};
    const float turns[] = {0.0f, 1e-7f, 1e-6f, 2.86e-6f, 5e-6f, 1e-5f, 1e-3f, 0.01f, 0.17f};
    const wf::Vec2 centre{512.3f, 384.7f};
    auto offscreen = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(offscreen);
    std::unique_ptr<wf::SdlRenderer> window;
    if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        window = wf::SdlRenderer::createWindow(1024, 768, false, "rotated pictures", wf::WindowRenderer::Accelerated);
    for (auto [tw, th] : sizes) {
        wf::RefPtr<wf::Texture> texture(wf::Texture::create(wftest::gradient(tw, th), "gradient"));
        // A texture keeps one renderer's copy: the window gets a texture of its own.
        wf::RefPtr<wf::Texture> windowTexture(wf::Texture::create(wftest::gradient(tw, th), "gradient"));
        const wf::Image upright = drawSprite(*offscreen, texture.get(), centre, 0.0f);
        const int x0 = 512 - tw / 2, y0 = 384 - th / 2, x1 = x0 + tw, y1 = y0 + th;
        for (float turn : turns) {
            SCOPED_TRACE(std::to_string(tw) + "x" + std::to_string(th) + " at " + std::to_string(turn));
            EXPECT_EQ(differing(upright, drawSprite(*offscreen, texture.get(), centre, turn), x0, y0, x1, y1), 0);
            if (!window) continue;
            EXPECT_EQ(differing(upright, drawSprite(*window, windowTexture.get(), centre, turn), x0, y0, x1, y1), 0);
        }
    }
}

// Scale 17 (the round fade's overlay) and a mirrored copy hanging off every side:
// each pixel shows the texel the sprite's mapping puts under it.
TEST_F(RotatedPictureTest, PicturesLargerThanTheOutputShowTheirTexels) {
    const int tw = 64, th = 48;
    wf::RefPtr<wf::Texture> texture(wf::Texture::create(wftest::gradient(tw, th), "gradient"));
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    struct Case {
        float scale, turn;
        bool flipX;
    };
    const Case cases[] = {{17.0f, 0.0f, false}, {40.0f, 0.0f, true}, {40.0f, 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " turn " + std::to_string(c.turn));
        const wf::Vec2 centre{430.0f, 400.0f};
        const wf::Image frame = drawSprite(*renderer, texture.get(), centre, c.turn, c.scale, c.flipX);
        int wrong = 0;
        for (int y = 5; y < 768; y += 31)
            for (int x = 5; x < 1024; x += 29) {
                // The pixel centre in design space, then in the picture's texels (rows from the top).
                const float dx = float(x) + 0.5f - centre.x, dy = (768.0f - float(y) - 0.5f) - centre.y;
                const float turn = c.turn * 3.14159265f / 180.0f;
                // Positive turns are clockwise on screen: undo it to find the spot on the picture.
                const float px = dx * std::cos(turn) - dy * std::sin(turn);
                const float py = dx * std::sin(turn) + dy * std::cos(turn);
                float u = px / c.scale + float(tw) / 2, v = float(th) / 2 - py / c.scale;
                if (u < 1 || v < 1 || u > float(tw) - 1 || v > float(th) - 1) continue; // off the picture or on a rim
                if (c.flipX) u = float(tw) - u;
                const int expectRed = int(u) * 255 / (tw - 1), expectGreen = int(v) * 255 / (th - 1);
                const uint8_t* p = frame.at(x, y);
                if (std::abs(p[0] - expectRed) > 12 || std::abs(p[1] - expectGreen) > 12) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
