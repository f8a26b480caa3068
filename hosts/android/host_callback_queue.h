// The host's callbacks arrive on its UI thread while the game runs on the
// renderer's thread. They are queued here and delivered by name on the
// renderer's thread at the start of the next frame, so the game's state is
// only ever touched by one thread.
#pragma once

#include <cstddef>
#include <string>

// Callbacks waiting at most; more in one frame are dropped (and counted in a log line).
constexpr size_t kMaxQueuedHostCallbacks = 64;

// Queues a callback by its registered name ("ScaleMyView", ...). Any thread.
// A "ScaleMyView" replaces one still waiting; a repeat of the last queued
// callback with the same argument is kept once.
void queueHostCallback(const std::string& name, const std::string& argument);
// Delivers every queued callback in arrival order, writing the settings store at
// most once for all of them. The renderer's thread, game started.
void deliverQueuedHostCallbacks();
