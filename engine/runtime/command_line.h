// The flags of the one executable, parsed into engine options and the
// headless run's own settings. Unknown flags and bad values are collected as
// messages, not thrown, so the host can print them with the usage text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/engine_host.h"

namespace wf {

struct CommandLine {
    EngineOptions options;
    std::string script;  // --script FILE|- ("" = none)
    uint64_t frames = 0; // --frames N (headless: stop after N frames; 0 = not given)
    bool sample = false; // --sample: the engine's sample scene instead of the game
    bool mute = false;   // --mute: no sound device is opened
    bool verbose = false; // --verbose: a window prints the game's developer lines too
    bool help = false;
    std::vector<std::string> errors;
};

// The largest window the software renderer draws and shoots: a side, and the
// pixels in all (beyond about 16384 x 16300 its triangles crash inside SDL).
constexpr uint64_t kMaxWindowSide = 16384;
constexpr uint64_t kMaxWindowPixels = 16384ull * 16000;

// The executable's exit code when its --trace file could not be opened or written
// whole (a full disk, a folder it cannot write in); the run itself plays on.
constexpr int kTraceFailedExitCode = 3;

// Frames a headless run without --script and --frames lasts (10 s of game time).
constexpr uint64_t kDefaultHeadlessFrames = 600;

// Parses argv (argv[0] is skipped). Headless or muted runs get the silent audio backend.
CommandLine parseCommandLine(int argc, const char* const* argv);
// Adds an error for each named path that cannot serve: a script that is not a
// readable file, a resource folder that is missing, empty or a file, a data
// folder that is a file. Hosts call it after parsing, before starting.
void checkCommandLinePaths(CommandLine& commandLine);
// The usage text listing every flag.
std::string commandLineUsage();

} // namespace wf
