// The host's callbacks arrive on its UI thread while the game runs on the
// renderer's thread. They are queued here and delivered by name on the
// renderer's thread at the start of the next frame, so the game's state is
// only ever touched by one thread.
#pragma once

#include <string>

// Queues a callback by its registered name ("ScaleMyView", ...). Any thread.
void queueHostCallback(const std::string& name, const std::string& argument);
// Delivers every queued callback in arrival order. The renderer's thread, game started.
void deliverQueuedHostCallbacks();
