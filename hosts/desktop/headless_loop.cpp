// The headless loop: a fixed 1/60 s clock driven by the script, or by the
// frame count alone.
#include <fstream>
#include <iostream>

#include "engine/base/log.h"
#include "engine/runtime/engine_host.h"
#include "engine/runtime/script_runner.h"
#include "host_loops.h"

int runHeadlessLoop(const wf::CommandLine& commandLine) {
    wf::ScriptRunner runner;
    runner.setFrameLimit(commandLine.frames);
    if (commandLine.script.empty()) {
        runner.advanceFrames(commandLine.frames ? commandLine.frames : wf::kDefaultHeadlessFrames);
        return 0;
    }
    if (commandLine.script == "-") {
        runner.runStream(std::cin);
        return 0;
    }
    std::ifstream in(commandLine.script);
    if (!in) {
        wf::log("Script: cannot read %s", commandLine.script.c_str());
        return 1;
    }
    runner.runStream(in);
    return 0;
}
