// The floor of the windowed figures: the game's window and renderer, made the same way, presenting an
// empty frame 60 times a second (or once, for the start-up floor). Nothing of the game is loaded.
#include "engine/platform/WindowRenderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Counter ticks divided by ticks per second: 5,000,000 ticks at 1,000,000,000 a second come out as
// 5.0 ms.
double MsSince(Uint64 from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

int Usage() {
    std::fprintf(stderr, "usage: empty_window [--renderer auto|gpu|software] [--seconds S]\n"
                         "  --seconds 0 (the default) presents one frame and prints the start-up time\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so both printed times include starting SDL.
    const Uint64 start = SDL_GetPerformanceCounter();
    engine::WindowRendererChoice choice = engine::WindowRendererChoice::Auto;
    double seconds = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches neither branch and ends in Usage. The
        // value auto needs no assignment because it is the default.
        if (arg == "--renderer" && i + 1 < argc) {
            const std::string v = argv[++i];
            if (v == "gpu") choice = engine::WindowRendererChoice::Accelerated;
            else if (v == "software") choice = engine::WindowRendererChoice::Software;
            else if (v != "auto") return Usage();
        } else if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    const engine::WindowRenderer::Created made = engine::WindowRenderer::Create(window, choice);
    if (!made.renderer) {
        std::fprintf(stderr, "Cannot create a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(made.renderer, 1080, 1920);
    const double windowMs = MsSince(start);
    bool quit = false;
    // At 0 seconds the end is already reached when the first frame is checked; 2.5 gives 2500 ms,
    // counted from here and not from the program's start.
    const Uint64 endTicks = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    for (int frame = 0; !quit; ++frame) {
        const double frameStart = SDL_GetTicks64() / 1000.0;
        SDL_Event e;
        // Drains the whole queue. After a quit event this frame is still presented, then the loop
        // condition ends the run.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(made.renderer, 0x15, 0x1A, 0x2B, 0xFF);
        SDL_RenderClear(made.renderer);
        SDL_RenderPresent(made.renderer);
        if (frame == 0)
            std::printf("renderer %s: window and renderer in %.1f ms, first frame presented in %.1f ms\n",
                        made.name.c_str(), windowMs, MsSince(start));
        // Checked after the present, so at least one frame is shown and timed.
        if (SDL_GetTicks64() >= endTicks) break;
        // Paced as the game paces its frames.
        const double spent = SDL_GetTicks64() / 1000.0 - frameStart;
        // Sleeps for what is left of 16.67 ms: after 4 ms of work 12.67 ms remain, cut to 12. A
        // frame that already took longer, for instance by waiting for the display in the present,
        // gets no delay.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    std::fflush(stdout);
    // The renderer draws into the window, so it is destroyed first.
    SDL_DestroyRenderer(made.renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}
