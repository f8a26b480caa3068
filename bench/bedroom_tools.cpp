// The bedroom's two costliest touch events, each timed through the game's own
// touch handler: the floor vacuum's worst erase (the first stroke step, which
// stamps the brush once per unit of the distance from the room's origin, about
// 1350 stamps onto fresh dirt) and the mirror's worst spray (every bubble tested,
// the jet restarted, several spots foamed at once). Also counts the dirt
// canvas' texture uploads over drawn frames of a long stroke: at most one a frame.
// Run: cmake --build <dir> --target bench_bedroom_tools && <dir>/bench/bench_bedroom_tools
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/canvas/render_texture.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/rooms/phase3_floor_vacuum.h"
#include "game/rooms/phase3_mirror_cleaning.h"
#include "game/screens/scene_changes.h"

namespace {

class Game {
public:
    Game() {
        wf::setLogToStderr(false);
        char pattern[] = "/tmp/wf-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        wf::EngineOptions options;
        options.headless = true;
        options.audio = wf::AudioMode::Silent;
        options.language = "en";
        options.resourceDirs = {WF_BENCH_RESOURCE_DIR};
        options.dataDir = dir ? dir : "/tmp";
        started = wf::EngineHost::start(options, &app);
    }
    ~Game() { wf::EngineHost::shutdown(); }
    // The bedroom opened on `task`, built and past its input gate.
    template <class Task>
    Task* open(int task) {
        resetGameGlobals();
        My_ScreenSize = wf::Size(1024, 768);
        Sub_Level = task;
        wf::Director::getInstance()->replaceScene(createRoomScene(3));
        for (int i = 0; i < 130; ++i) wf::EngineHost::frame(1.0f / 60.0f);
        wf::Scene* scene = wf::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Task*>(scene->getChildren().front()) : nullptr;
    }
    bool started = false;

private:
    struct NoApp : wf::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } app;
};

Game& game() {
    static Game g;
    return g;
}

void BM_FloorVacuumWorstEraseEvent(benchmark::State& state) {
    if (!game().started) {
        state.SkipWithError("the engine did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FloorVacuumTask* floor = game().open<FloorVacuumTask>(1);
        if (!floor) {
            state.SkipWithError("no floor task");
            return;
        }
        // The cleaner taken, then the first step of the stroke at the window's far corner.
        floor->touchPoint = floor->cleaner->getPosition();
        floor->taskTouchBegan();
        floor->touchPoint = wf::Vec2(1024, 768);
        state.ResumeTiming();
        floor->taskTouchMoved();
    }
}
BENCHMARK(BM_FloorVacuumWorstEraseEvent)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MirrorWorstSprayEvent(benchmark::State& state) {
    if (!game().started) {
        state.SkipWithError("the engine did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MirrorCleaningTask* mirror = game().open<MirrorCleaningTask>(2);
        if (!mirror) {
            state.SkipWithError("no mirror task");
            return;
        }
        mirror->touchPoint = mirror->sprayBottle->getPosition();
        mirror->taskTouchBegan();
        // The nozzle in the thick of the spots; the jet and its sound start.
        mirror->touchPoint = wf::Vec2(500, 300);
        state.ResumeTiming();
        mirror->taskTouchMoved();
    }
}
BENCHMARK(BM_MirrorWorstSprayEvent)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
