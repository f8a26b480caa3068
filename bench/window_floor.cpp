// What a window costs before the game draws anything: a bare SDL window with the
// accelerated renderer (vsync), as the game opens it, cleared and presented for a
// few seconds; then what each megabyte of pictures uploaded to it adds. On Mesa's
// llvmpipe the "GPU" copies of textures live in the process, so this is the floor
// under the journey's peak and the price of every picture kept alive.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/release/bench/bench_window_floor [--textures N] [--software]
//
// With --software the window is drawn by SDL's software renderer straight into its
// own pixels, as the game draws where OpenGL has no graphics device: no OpenGL is
// loaded at all.
//
// It prints the resident memory after each step, and for N textures of 1024 x 768
// (3 MB each as RGBA) uploaded and drawn once, the memory they add, before and
// after they are destroyed again, and once the heap's free pages are given back
// (what stays then is the driver's own, from drawing at all).
#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/process_memory.h"

namespace {

using wfbench::peakResidentMb;
using wfbench::residentMb;

void step(const char* what) {
    std::printf("%-40s %7.1f MB (peak %.1f; anonymous %.1f, files %.1f)\n", what, residentMb(), peakResidentMb(),
                residentMb("RssAnon:"), residentMb("RssFile:"));
}

void present(SDL_Renderer* renderer, int frames, const std::vector<SDL_Texture*>& textures) {
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (SDL_Texture* texture : textures) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
}

} // namespace

int main(int argc, char** argv) {
    int count = 10;
    bool software = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--textures") && i + 1 < argc) count = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--software")) software = true;
        else {
            std::fprintf(stderr, "usage: %s [--textures N] [--software]\n", argv[0]);
            return 2;
        }
    }
    step("start");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_floor: no display: %s\n", SDL_GetError());
        return 1;
    }
    step("SDL video up");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "window_floor: no window: %s\n", SDL_GetError());
        return 1;
    }
    step("window open");
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::fprintf(stderr, "window_floor: no %s renderer: %s\n", software ? "software" : "accelerated",
                     SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer: %s\n", info.name);
    step("renderer made");
    present(renderer, 1, {});
    step("first frame presented");
    present(renderer, 300, {});
    step("300 frames presented (the floor)");

    const double before = residentMb();
    std::vector<uint8_t> pixels(size_t(1024) * 768 * 4, 0x80);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < count; ++i) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1024, 768);
        if (!texture) break;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 1024 * 4);
        textures.push_back(texture);
    }
    std::vector<uint8_t>().swap(pixels);
    step("textures uploaded");
    present(renderer, 10, textures);
    const double drawn = residentMb();
    step("textures drawn for 10 frames");
    const double uploadedMb = double(textures.size()) * 3.0;
    if (uploadedMb > 0)
        std::printf("%zu textures of 3.0 MB: %.1f MB more, %.2f MB per MB of pixels\n", textures.size(), drawn - before,
                    (drawn - before) / uploadedMb);
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    textures.clear();
    present(renderer, 10, {});
    step("textures destroyed, 10 frames later");
    malloc_trim(0);
    step("the heap's free pages given back");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
