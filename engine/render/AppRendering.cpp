/*
 * Hooks frame drawing and screenshots into the app, by one of two paths. With a window renderer, a
 * draw hook renders every frame and then takes the pictures that are due. Headless, a Render phase
 * hook draws into an offscreen renderer, and only on frames where a picture is due. Either path
 * shares one Capture between frames, which decides by game time.
 */
#include "engine/render/AppRendering.h"

#include "engine/core/FrameDrawing.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <fmt/format.h>

#include <memory>

namespace engine::render {
namespace {

struct Capture {
    ScreenshotOptions options;
    double seconds = 0.0;  // the run's length (0: until closed)
    double nextShot = 0.0;
    int shotCount = 0;
    bool endWritten = false;

    // The small tolerance lets a clock that rounding left a hair under the mark still count as
    // there. A run without a set length has no last frame.
    bool IsLastFrame() const { return seconds > 0.0 && Time::time + 1e-9 >= seconds; }
    bool Due() const {
        return (options.everySeconds > 0.0 && Time::time + 1e-9 >= nextShot) || (!options.atEnd.empty() && IsLastFrame() && !endWritten);
    }
    void Take(Renderer& renderer) {
        if (options.everySeconds > 0.0 && Time::time + 1e-9 >= nextShot) {
            // The number goes up even when saving fails, so a failed shot leaves a gap in the
            // names.
            const auto file = options.folder / fmt::format("shot_{:04d}.png", shotCount++);
            if (Screenshot::SavePng(renderer, file)) Log::Info(fmt::format("Screenshot {} at {:.2f} s", file.string(), Time::time));
            while (nextShot <= Time::time + 1e-9) nextShot += options.everySeconds;
        }
        if (!options.atEnd.empty() && IsLastFrame() && !endWritten) {
            // Set before saving, so a failed write is not tried again on later frames.
            endWritten = true;
            if (Screenshot::SavePng(renderer, options.atEnd)) Log::Info(fmt::format("Screenshot {}", options.atEnd.string()));
        }
    }
};

}  // namespace

void AppRendering::Install(App& app, ScreenshotOptions screenshots) {
    auto capture = std::make_shared<Capture>();
    capture->options = std::move(screenshots);
    capture->seconds = app.options().seconds;
    if (!capture->options.atEnd.empty() && capture->seconds <= 0.0)
        Log::Warning("--screenshot needs --seconds: the picture is taken on the run's last frame");

    if (SDL_Renderer* sdl = app.renderer()) {
        std::shared_ptr<Renderer> renderer(Renderer::ForWindow(sdl).release());
        RenderSystem::SetCurrent(renderer.get());
        // The runtime owns it, so it goes (and lets go of its textures) before the window's renderer does.
        app.runtime().AddPhaseHook(FramePhase::EndOfFrame, [renderer] {});
        // The app keeps its draw hooks itself, so a strong pointer here would hold the renderer
        // past the moment the runtime lets it go. Once it is gone the hook does nothing.
        std::weak_ptr<Renderer> weak = renderer;
        app.AddDrawHook([weak, capture](SDL_Renderer*) {
            std::shared_ptr<Renderer> r = weak.lock();
            if (!r) return;
            RenderSystem::RenderFrame(*r);
            // Read back before the present: that is when the frame is complete.
            if (capture->Due()) capture->Take(*r);
        });
        return;
    }
    // Headless, frames are drawn for screenshots only: look work waits for them (FrameDrawing).
    FrameDrawing::SetDrawn(false);
    if (capture->options.atEnd.empty() && capture->options.everySeconds <= 0.0) return;
    std::shared_ptr<Renderer> renderer(
        Renderer::CreateOffscreen(app.options().windowWidth, app.options().windowHeight).release());
    if (!renderer) return;
    RenderSystem::SetCurrent(renderer.get());
    // This hook is what keeps the offscreen renderer and the capture alive. Due is asked before
    // drawing, so other frames cost only the test.
    app.runtime().AddPhaseHook(FramePhase::Render, [renderer, capture] {
        if (!capture->Due()) return;
        RenderSystem::RenderFrame(*renderer);
        capture->Take(*renderer);
    });
}

}  // namespace engine::render
