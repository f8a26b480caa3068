// The floor-cleaning task's costs: the worst eraser event the game sends
// (about 1300 stamps of a 128 x 64 soft brush at one point, in one touch-moved
// event, onto fresh dirt), and one frame of a 1024 x 768 canvas upload plus
// draw on the headless renderer.
// Run: cmake --build <dir> --target bench_eraser && <dir>/bench/bench_eraser
#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/canvas/render_texture.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace {

wf::Image softBrush(int size) {
    wf::Image image;
    image.width = image.height = size;
    image.pixels.assign(size_t(size) * size * 4, 255);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            image.at(x, y)[3] = uint8_t(std::lround(255.0f * std::clamp(1.0f - d, 0.0f, 1.0f)));
        }
    return image;
}

void fillDirt(wf::Image& canvas) {
    for (size_t i = 0; i < canvas.pixels.size(); i += 4) {
        canvas.pixels[i] = 120, canvas.pixels[i + 1] = 90, canvas.pixels[i + 2] = 60, canvas.pixels[i + 3] = 255;
    }
}

void BM_WorstEraserEvent(benchmark::State& state) {
    wf::setLogToStderr(false);
    const int stamps = int(state.range(0));
    wf::RefPtr<wf::RenderTexture> canvas = wf::RenderTexture::create(1024, 768);
    wf::RefPtr<wf::Node> room = wf::Node::create();
    wf::Sprite* eraser = wf::Sprite::createWithTexture(wf::Texture::create(softBrush(64)));
    eraser->setScale(2.0f, 1.0f); // the game's brush: 128 x 64 design units
    eraser->setBlendFunc(wf::BlendFunc::eraser());
    room->addChild(eraser);
    wf::seedRandom(1);
    for (auto _ : state) {
        state.PauseTiming();
        fillDirt(canvas->canvas());
        state.ResumeTiming();
        canvas->begin();
        for (int i = 0; i < stamps; ++i) {
            eraser->setPosition(400, 300);
            eraser->setRotation(float(wf::random32() % 360));
            canvas->setColorMask({false, false, false, true});
            canvas->drawNode(eraser);
            canvas->setColorMask({});
        }
        canvas->end();
        benchmark::DoNotOptimize(canvas->canvas().pixels.data());
    }
    state.counters["stamps"] = stamps;
    wf::AutoreleasePool::drain();
}
BENCHMARK(BM_WorstEraserEvent)->Arg(1300)->Unit(benchmark::kMillisecond);

void BM_CanvasUploadAndDraw(benchmark::State& state) {
    wf::setLogToStderr(false);
    SDL_Init(0); // as the headless host starts it
    const int width = int(state.range(0)), height = width * 3 / 4;
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    wf::RefPtr<wf::RenderTexture> canvas = wf::RenderTexture::create(width, height);
    fillDirt(canvas->canvas());
    wf::Texture* texture = canvas->getSprite()->getTexture();
    // The canvas drawn as the floor task shows it: one quad over the design space.
    const wf::Vertex quad[4] = {
        {{0, 0}, {0, 1}, {}}, {{1024, 0}, {1, 1}, {}}, {{1024, 768}, {1, 0}, {}}, {{0, 768}, {0, 0}, {}}};
    for (auto _ : state) {
        texture->markDirty(); // a stroke changed it this frame
        renderer->beginFrame();
        renderer->drawQuad(texture, quad, wf::BlendFunc::alphaNonPremultiplied());
        renderer->endFrame();
    }
    wf::AutoreleasePool::drain();
}
// 512 x 384 first: the full-size canvas crashes inside SDL's software triangles (see the report).
BENCHMARK(BM_CanvasUploadAndDraw)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
