#pragma once

// The menu benchmarks' unit of work: frames of the real game scene, drawn in software at 540 x 960.
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CachedGroup.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace bench {

/// The offscreen renderer, with one frame drawn already so that first-use costs stay out of the timing.
inline std::unique_ptr<engine::render::Renderer> WarmRenderer() {
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    engine::render::RenderSystem::RenderFrame(*renderer);
    return renderer;
}

/// Plays `frames` game frames, then draws the screen.
inline void DrawnFrame(GameHarness& h, engine::render::Renderer& renderer, int frames = 1) {
    h.Frame(frames);
    engine::render::RenderSystem::RenderFrame(renderer);
    renderer.Flush();
}

/// Plays `frame` long enough, untimed, for the cached groups to reach the state the motion keeps them in:
/// a timing of a few hundred frames would otherwise be mostly the settling after the set-up.
inline void Settle(const std::function<void()>& frame) {
    for (int i = 0; i < 4 * engine::ui::CachedGroup::kSettleFrames; ++i) frame();
}

/// Times `open` and the drawn frames that show it; `close` and the frame after it are left out.
inline void TimeOpening(benchmark::State& state, GameHarness& h, engine::render::Renderer& renderer,
                        const std::function<void()>& open, const std::function<void()>& close, int frames = 1) {
    for (auto _ : state) {
        open();
        DrawnFrame(h, renderer, frames);
        state.PauseTiming();
        close();
        h.Frame();
        state.ResumeTiming();
    }
}

}  // namespace bench
