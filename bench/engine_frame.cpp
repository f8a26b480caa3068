// The cost of one frame of a scene of 1000 sprites, each running a repeating
// scale pulse: the update (timers and actions) and the draw measured apart.
// The draw is compared with the cheapest way SDL itself draws the same thing on
// the same software renderer: SDL_RenderCopyF for the upright sprites, and
// SDL_RenderGeometry for a second scene of 1000 turned ones.
//   build/<x>/bench/bench_engine_frame [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kSide = 40; // picture size in design units

wf::Image picture() {
    wf::Image image;
    image.width = image.height = kSide;
    image.pixels.resize(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = uint8_t(x * 6);
            p[1] = uint8_t(y * 6);
            p[2] = 200;
            p[3] = (x + y) % 7 == 0 ? 128 : 255;
        }
    return image;
}

// One scene of 1000 sprites (pulsing upright ones, or still ones each turned its
// own way), its renderer, and the quads of its current pose.
struct World {
    std::unique_ptr<wf::SdlRenderer> renderer;
    wf::RefPtr<wf::Texture> texture;
    wf::Scene* scene = nullptr;
    std::vector<wf::Sprite*> sprites;

    explicit World(bool turned) {
        wf::setLogToStderr(false);
        SDL_Init(0);
        renderer = wf::SdlRenderer::createOffscreen(1024, 768);
        texture = wf::Texture::create(picture(), "bench");
        wf::Director* director = wf::Director::getInstance();
        director->setFrameSize(1024, 768);
        director->setDesignResolutionSize(1024, 768);
        scene = wf::Scene::create();
        scene->retain();
        for (int i = 0; i < kSprites; ++i) {
            wf::Sprite* sprite = wf::Sprite::createWithTexture(texture.get());
            sprite->setPosition(20.0f + float((i * 37) % 980), 20.0f + float((i * 53) % 720));
            if (turned) sprite->setRotation(float(1 + (i * 7) % 358));
            else
                sprite->runAction(wf::RepeatForever::create(wf::Sequence::create(
                    wf::ScaleTo::create(0.5f + 0.001f * float(i % 50), 1.3f), wf::ScaleTo::create(0.5f, 1.0f))));
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        if (turned) return; // drawn by visiting alone, never run
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f); // enters the scene; no renderer: nothing drawn
    }
};

World& world() {
    static World w(false);
    return w;
}

World& turnedWorld() {
    static World w(true);
    return w;
}

// The quad of a sprite as SDL vertices in output pixels, from its world transform.
void quadOf(const wf::Sprite* sprite, SDL_Vertex out[4]) {
    wf::AffineTransform t = sprite->getNodeToWorldTransform();
    const wf::Size size = sprite->getContentSize();
    const wf::Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        wf::Vec2 p = t.apply(corners[i]);
        out[i].position = SDL_FPoint{p.x, 768.0f - p.y};
        out[i].color = SDL_Color{255, 255, 255, 255};
        out[i].tex_coord = uv[i];
    }
}

void BM_Update(benchmark::State& state) {
    World& w = world();
    wf::Director* director = wf::Director::getInstance();
    director->setRenderer(nullptr);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    int running = 0;
    for (const wf::Sprite* sprite : w.sprites) running += sprite->getNumberOfRunningActions();
    state.counters["actions"] = double(running);
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

void drawThroughEngine(benchmark::State& state, World& w) {
    SDL_Renderer* sdl = w.renderer->sdlRenderer();
    for (auto _ : state) {
        w.renderer->beginFrame();
        w.scene->visit(wf::DrawContext{w.renderer.get()});
        SDL_RenderFlush(sdl);
    }
}

// The world's texture as SDL's copy, made by one draw through the engine.
SDL_Texture* sdlTextureOf(World& w) {
    w.renderer->beginFrame();
    w.scene->visit(wf::DrawContext{w.renderer.get()});
    SDL_RenderFlush(w.renderer->sdlRenderer());
    return static_cast<SDL_Texture*>(w.texture->getRendererHandle());
}

void BM_DrawEngine(benchmark::State& state) { drawThroughEngine(state, world()); }
BENCHMARK(BM_DrawEngine)->Unit(benchmark::kMicrosecond);

// The same upright rectangles copied straight with SDL_RenderCopyF, as the engine copies them.
void BM_DrawDirect(benchmark::State& state) {
    World& w = world();
    SDL_Renderer* sdl = w.renderer->sdlRenderer();
    SDL_Texture* texture = sdlTextureOf(w);
    std::vector<SDL_FRect> targets(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        SDL_Vertex quad[4];
        quadOf(w.sprites[size_t(i)], quad);
        const float left = std::min(quad[0].position.x, quad[2].position.x);
        const float top = std::min(quad[0].position.y, quad[2].position.y);
        targets[size_t(i)] = SDL_FRect{left, top, std::fabs(quad[2].position.x - quad[0].position.x),
                                       std::fabs(quad[2].position.y - quad[0].position.y)};
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const SDL_FRect& target : targets) SDL_RenderCopyF(sdl, texture, nullptr, &target);
        SDL_RenderFlush(sdl);
    }
}
BENCHMARK(BM_DrawDirect)->Unit(benchmark::kMicrosecond);

void BM_DrawEngineTurned(benchmark::State& state) { drawThroughEngine(state, turnedWorld()); }
BENCHMARK(BM_DrawEngineTurned)->Unit(benchmark::kMicrosecond);

// The same turned quads sent straight to SDL_RenderGeometry.
void BM_DrawDirectTurned(benchmark::State& state) {
    World& w = turnedWorld();
    SDL_Renderer* sdl = w.renderer->sdlRenderer();
    SDL_Texture* texture = sdlTextureOf(w);
    std::vector<SDL_Vertex> quads(size_t(kSprites) * 4);
    for (int i = 0; i < kSprites; ++i) quadOf(w.sprites[size_t(i)], &quads[size_t(i) * 4]);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < kSprites; ++i) SDL_RenderGeometry(sdl, texture, &quads[size_t(i) * 4], 4, kIndices, 6);
        SDL_RenderFlush(sdl);
    }
}
BENCHMARK(BM_DrawDirectTurned)->Unit(benchmark::kMicrosecond);

// Prints the draw ratio and the cost per action after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.count("BM_DrawEngine") && times_.count("BM_DrawDirect"))
            std::printf("draw ratio, upright (engine / direct SDL_RenderCopyF): %.3f (target <= 1.15)\n",
                        times_["BM_DrawEngine"] / times_["BM_DrawDirect"]);
        if (times_.count("BM_DrawEngineTurned") && times_.count("BM_DrawDirectTurned"))
            std::printf("draw ratio, turned (engine / direct SDL_RenderGeometry): %.3f (target <= 1.15)\n",
                        times_["BM_DrawEngineTurned"] / times_["BM_DrawDirectTurned"]);
        if (times_.count("BM_Update"))
            std::printf("update: %.4f us per running action (target <= 0.15)\n", times_["BM_Update"] / kSprites);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
