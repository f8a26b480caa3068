// The two ways the desktop executable runs: a real window fed by SDL's
// events, or headless with a fixed clock, a script and a trace.
#pragma once

#include "engine/runtime/command_line.h"

// Runs the started engine in its window until the window closes (or the
// script, if any, says quit); the script runs between frames. Returns the exit code.
int runWindowLoop(const wf::CommandLine& commandLine);
// Runs the started engine headless: the script (if any), then stops; without
// a script, --frames frames (default 600). Returns the exit code.
int runHeadlessLoop(const wf::CommandLine& commandLine);
