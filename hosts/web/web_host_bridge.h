// The web page's host bridge, set before the engine starts. Like the desktop's it
// writes every call to the trace (`host` event with call and arg) and the log,
// and shows, opens and sends nothing else. "SaveImageAndroidJNI" offers the
// snapshot the game saved to the page's share (web_page.js: the Web Share API
// where the browser shares files, else a download named like the desktop copy).
// "getInstance" (the title's back key, where the desktop leaves) is ignored: a
// page stays.
#pragma once

#include <memory>

#include "game/bridge/host_bridge.h"

std::unique_ptr<HostBridge> createWebHostBridge();
