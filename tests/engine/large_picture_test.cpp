// Full-screen pictures: every texel lands where the sprite's mapping puts it,
// in both triangles of the quad, also for textures far wider than the software
// renderer's triangle filler handles in one piece.
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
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

} // namespace
