#pragma once

#include "engine/platform/AppOptions.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// Creates the window's renderer. Where the OpenGL driver would itself be a software rasteriser (Mesa's
/// llvmpipe or softpipe: no GPU behind the display), SDL's own software renderer drawing straight into the
/// window is far cheaper: no GL context to start (≈ 100 ms) and a fraction of the CPU per frame.
class WindowRenderer final {
public:
    struct Created {
        SDL_Renderer* renderer = nullptr;
        std::string name;    ///< SDL's name of the renderer made ("opengl", "software", …)
        std::string reason;  ///< why software was chosen by itself; empty otherwise
    };

    static Created Create(SDL_Window* window, WindowRendererChoice choice);
    /// Whether OpenGL on this display could only be a software rasteriser; empty reason when it may be a GPU.
    static std::string SoftwareGlReason(SDL_Window* window);
};

}  // namespace engine
