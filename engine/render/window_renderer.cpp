// Telling whether OpenGL would have a graphics device, from what the system
// shows without OpenGL: device nodes, the variable that forces Mesa's software
// rasterizer, and the X server's extensions for handing a device to a client.
#include "engine/render/window_renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define WF_ASK_THE_SYSTEM 1
#include <dirent.h>
#include <unistd.h>
#endif

namespace wf {

#ifdef WF_ASK_THE_SYSTEM
namespace {

// A render or card node of the kernel's graphics drivers, or NVIDIA's own.
bool hasDeviceNode() {
    if (::access("/dev/nvidia0", F_OK) == 0) return true;
    DIR* folder = opendir("/dev/dri");
    if (!folder) return false;
    bool found = false;
    while (dirent* entry = readdir(folder)) {
        if (!std::strncmp(entry->d_name, "renderD", 7) || !std::strncmp(entry->d_name, "card", 4)) {
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

bool softwareForced() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return forced && *forced && std::strcmp(forced, "0") != 0 && std::strcmp(forced, "false") != 0;
}

// An X server gives a client its graphics device through DRI3 or DRI2 (NVIDIA's
// driver through its own extension); Xvfb and VNC servers offer none of them, and
// OpenGL there is drawn in software. The X library is the one SDL has loaded
// already; the question goes over a connection of its own, closed at once.
bool xServerHandsOutDevices() {
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return true;
    auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(library, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(library, "XCloseDisplay"));
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(library, "XQueryExtension"));
    bool handsOut = true;
    if (open && close && query) {
        if (void* display = open(nullptr)) {
            int opcode = 0, event = 0, error = 0;
            handsOut = false;
            for (const char* name : {"DRI3", "DRI2", "NV-GLX"})
                if (query(display, name, &opcode, &event, &error)) handsOut = true;
            close(display);
        }
    }
    SDL_UnloadObject(library);
    return handsOut;
}

} // namespace
#endif

bool hasGraphicsDevice() {
#ifdef WF_ASK_THE_SYSTEM
    if (softwareForced() || !hasDeviceNode()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && !std::strcmp(driver, "x11")) return xServerHandsOutDevices();
#endif
    return true;
}

bool parseWindowRenderer(const std::string& text, WindowRenderer& out) {
    for (WindowRenderer r : {WindowRenderer::Auto, WindowRenderer::Accelerated, WindowRenderer::Software}) {
        if (text == windowRendererName(r)) {
            out = r;
            return true;
        }
    }
    return false;
}

const char* windowRendererName(WindowRenderer renderer) {
    switch (renderer) {
    case WindowRenderer::Accelerated: return "accelerated";
    case WindowRenderer::Software: return "software";
    case WindowRenderer::Auto: break;
    }
    return "auto";
}

} // namespace wf
