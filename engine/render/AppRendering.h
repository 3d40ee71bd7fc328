#pragma once

#include <filesystem>

namespace engine {
class App;
}

namespace engine::render {

/// Screenshots of a run: one at its end, and/or one every N seconds of game time into a folder.
struct ScreenshotOptions {
    std::filesystem::path atEnd;  ///< written on the last frame of a --seconds run (or at quit)
    double everySeconds = 0.0;    ///< 0: none
    std::filesystem::path folder;
};

/// Draws the app's frames: through the window's renderer every frame, or, headless, into an offscreen
/// software surface only on the frames a screenshot is due (a headless run draws nothing otherwise).
class AppRendering final {
public:
    /// Call once after App::Init and before App::Run.
    static void Install(App& app, ScreenshotOptions screenshots);
};

}  // namespace engine::render
