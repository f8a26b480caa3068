// A window of another shape than the one the game started in shows the game
// whole, its proportions kept, with black bars: where the picture goes, how the
// renderer draws into it, and how a point on the window finds the design space.
#include "engine/render/picture_area.h"

#include <gtest/gtest.h>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "tests/support/engine_fixture.h"

namespace {

using wf::PixelRect;

TEST(PictureAreaTest, TheLargestCentredRectangleOfTheGamesShape) {
    const struct {
        int w, h;
        float aspect;
        PixelRect area;
    } cases[] = {
        {1024, 768, 4.0f / 3.0f, {0, 0, 1024, 768}},   // the shape it started in: no bars
        {1280, 768, 4.0f / 3.0f, {128, 0, 1024, 768}}, // wider: bars left and right
        {1024, 1000, 4.0f / 3.0f, {0, 116, 1024, 768}}, // taller: bars above and below
        {1025, 768, 4.0f / 3.0f, {0, 0, 1024, 768}},   // the odd pixel to the right
        {1027, 768, 4.0f / 3.0f, {1, 0, 1024, 768}},   //
        {1136, 640, 1136.0f / 640.0f, {0, 0, 1136, 640}}, // a shape a float cannot hold exactly
        {768, 1024, 1136.0f / 640.0f, {0, 295, 768, 433}}, // a wide game in a portrait window
        {800, 600, 0.0f, {0, 0, 800, 600}},            // no shape known: the whole output
        {800, 600, -1.0f, {0, 0, 800, 600}},
        {0, 600, 4.0f / 3.0f, {0, 0, 0, 600}},         // an empty output stays empty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wf::centredPictureArea(c.w, c.h, c.aspect), c.area) << c.w << "x" << c.h << " at " << c.aspect;
    }
}

class PictureAreaDrawTest : public wftest::EngineFixture {};

// The design space fills the picture area only; the bars stay black, and the
// screenshot is the whole output, bars included.
TEST_F(PictureAreaDrawTest, TheDesignIsDrawnInsideTheAreaAndTheBarsStayBlack) {
    start();
    auto renderer = wf::SdlRenderer::createOffscreen(1280, 768);
    ASSERT_TRUE(renderer);
    renderer->setPictureArea(wf::centredPictureArea(1280, 768, 4.0f / 3.0f));
    renderer->setDesignSize(1024, 768);
    renderer->beginFrame();
    // A white design space, and a red piece that reaches past its left edge.
    const auto square = [&](float x0, float y0, float x1, float y1, wf::Color4F colour) {
        wf::Vertex v[4];
        v[0].position = {x0, y0};
        v[1].position = {x1, y0};
        v[2].position = {x1, y1};
        v[3].position = {x0, y1};
        for (auto& corner : v) corner.color = colour;
        renderer->drawQuad(nullptr, v, wf::BlendFunc::alphaNonPremultiplied());
    };
    square(0, 0, 1024, 768, wf::Color4F{1, 1, 1, 1});
    square(-200, 300, 100, 400, wf::Color4F{1, 0, 0, 1});
    renderer->endFrame();
    wf::Image frame = renderer->readPixels();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 768);
    const struct {
        int x, y;
        uint8_t r, g;
    } pixels[] = {
        {64, 384, 0, 0},      // the left bar, even where the red piece reaches into it
        {64, 10, 0, 0},       //
        {1215, 384, 0, 0},    // the right bar
        {130, 10, 255, 255},  // the design's top-left corner, just inside
        {1150, 760, 255, 255}, // its bottom-right corner
        {140, 420, 255, 0},   // the red piece inside the design
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(frame.at(p.x, p.y)[0], p.r) << p.x << "," << p.y;
        EXPECT_EQ(frame.at(p.x, p.y)[1], p.g) << p.x << "," << p.y;
        EXPECT_EQ(frame.at(p.x, p.y)[3], 255) << p.x << "," << p.y;
    }
}

// A touch on the window finds the design through the picture area: on a bar it
// lies outside the design space, so it touches nothing.
TEST_F(PictureAreaDrawTest, WindowPointsMapThroughThePictureArea) {
    start();
    wf::Director* director = wf::Director::getInstance();
    director->setFrameSize(1280, 768);
    director->setPictureArea(wf::Rect(128, 0, 1024, 768));
    const struct {
        float px, py, x, y;
    } cases[] = {{128, 0, 0, 768}, {1152, 768, 1024, 0}, {640, 384, 512, 384}, {64, 384, -64, 384}};
    for (const auto& c : cases) {
        const wf::Vec2 p = director->convertToGL({c.px, c.py});
        EXPECT_FLOAT_EQ(p.x, c.x) << c.px << "," << c.py;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.px << "," << c.py;
    }
    director->setFrameSize(1024, 768); // the whole frame again
    EXPECT_EQ(director->convertToGL({512, 384}), wf::Vec2(512, 384));
}

} // namespace
