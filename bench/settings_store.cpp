// The settings store with a file of many keys: one load and one flush.
// Run: build/release/bench/bench_settings_store
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"

namespace fs = std::filesystem;

// Builds a settings file of state.range(0) integer keys in a scratch directory, then times load
// and flush as a pair; setup and cleanup stay outside the timed loop.
static void settingsLoadAndFlush(benchmark::State& state) {
    wf::setLogToStderr(false);
    // The process id keeps benchmarks running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("wf-bench-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    wf::Files::setWritablePath(dir.string());
    {
        // The stream closes at the end of this block, so the file is complete before the first
        // load.
        std::ofstream out(dir / "settings.json");
        out << "{\"bools\":{},\"ints\":{";
        for (int64_t i = 0; i < state.range(0); ++i) out << (i ? "," : "") << "\"key" << i << "\":" << i;
        out << "}}\n";
    }
    for (auto _ : state) {
        wf::Settings::load();
        benchmark::DoNotOptimize(wf::Settings::flush());
    }
    wf::Settings::reset();
    fs::remove_all(dir);
}
BENCHMARK(settingsLoadAndFlush)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
