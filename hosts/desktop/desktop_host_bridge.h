// The desktop's host bridge, which the desktop executable (and the tests that
// play the game as the desktop does) set before the engine starts.
#pragma once

#include <memory>

#include "game/bridge/host_bridge.h"

// Writes each call to the trace (`host` event with call and arg) and the log; shows,
// opens and sends nothing. "SaveImageAndroidJNI" keeps the shared snapshot in the
// pictures folder (desktop_share.h). "getInstance" (the title's back key) leaves the
// game: the settings are flushed and the host's loop ends (EngineHost::requestQuit).
std::unique_ptr<HostBridge> createDesktopHostBridge();
