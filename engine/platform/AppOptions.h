#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// The window's renderer: SDL's GPU one, its software one, or the software one where GL itself would be
/// a software rasteriser (no GPU behind the display).
enum class WindowRendererChoice { Auto, Accelerated, Software };

/// How the app runs: chosen by the command line, or by a test.
struct AppOptions {
    bool headless = false;          ///< no window, no audio device, a manual clock
    double seconds = 0.0;           ///< play this much game time, then quit as the app would (0: until closed)
    double speed = 1.0;             ///< time scale of windowed play
    double headlessStep = 1.0 / 60.0;
    std::string scene = "LoginScene";
    std::filesystem::path dataDir;   ///< persistent-data folder override
    std::filesystem::path cacheDir;  ///< temporary-cache folder override
    std::filesystem::path assetDir;  ///< assets folder override
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Brannoch";
    WindowRendererChoice renderer = WindowRendererChoice::Auto;
    /// Art ids a first start decodes on workers while its window opens; later starts remember their own.
    std::vector<std::string> firstStartArt;
};

}  // namespace engine
