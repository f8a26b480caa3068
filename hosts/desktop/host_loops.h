// The two ways the desktop executable runs: a real window fed by SDL's
// events, or headless with a fixed clock, a script and a trace.
#pragma once

#include "engine/runtime/command_line.h"

// Runs the started engine in its window until the window closes. Returns the exit code.
int runWindowLoop();
// Runs the started engine headless: the script (if any), then stops; without
// a script, --frames frames (default 600). Returns the exit code.
int runHeadlessLoop(const wf::CommandLine& commandLine);
