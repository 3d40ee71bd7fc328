#include "engine/platform/WindowRenderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if BRANNOCH_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <cstring>
#include <string_view>

namespace engine {
namespace {

bool Truthy(const char* value) {
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 && SDL_strcasecmp(value, "false") != 0;
}

SDL_Renderer* MakeSoftware(SDL_Window* window) {
    // The window's own pixels (shared memory under X11), not a GL texture standing in for them: SDL's
    // default would start an OpenGL context just to show the software renderer's frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::string WindowRenderer::SoftwareGlReason(SDL_Window* window) {
    if (Truthy(SDL_getenv("LIBGL_ALWAYS_SOFTWARE"))) return "LIBGL_ALWAYS_SOFTWARE is set";
    if (const char* gallium = SDL_getenv("GALLIUM_DRIVER"))
        if (std::string_view g = gallium; g == "llvmpipe" || g == "softpipe") return "GALLIUM_DRIVER is " + std::string(g);
#if BRANNOCH_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        // Mesa reaches a GPU through the server's DRI3 or DRI2 extension, NVIDIA's driver through its own;
        // a server with none of them (Xvfb, a remote display) leaves GL to a software rasteriser.
        Display* display = info.info.x11.display;
        int op = 0, event = 0, error = 0;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
            if (XQueryExtension(display, extension, &op, &event, &error)) return {};
        return "the X server offers no direct rendering (no DRI3, DRI2 or NV-GLX)";
    }
#else
    (void)window;
#endif
    return {};
}

WindowRenderer::Created WindowRenderer::Create(SDL_Window* window, WindowRendererChoice choice) {
    Created out;
    // An explicit SDL_RENDER_DRIVER is the user's choice and SDL honours it.
    const bool driverSet = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (choice == WindowRendererChoice::Auto && !driverSet) out.reason = SoftwareGlReason(window);
    if (choice == WindowRendererChoice::Software || !out.reason.empty()) out.renderer = MakeSoftware(window);
    if (!out.renderer) out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!out.renderer) out.renderer = MakeSoftware(window);
    if (!out.renderer) return out;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(out.renderer, &info) == 0 && info.name) out.name = info.name;
    return out;
}

}  // namespace engine
