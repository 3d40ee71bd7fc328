// The battle's costs, played through the real scenes headless.
//  - Simulation speed: a new player's game played for an hour of game time without drawing, as game seconds
//    per wall-clock second (the balance report and the determinism runs live on this).
//  - A busy battle frame drawn in software at 540 × 960: a real fight at the monster cap (monsters dying and
//    coming in, coins and material icons flying, damage numbers, sparks, skills cast by the auto-skill), the
//    whole battle screen over it; beside the empty frame (a camera and nothing else) drawn the same way.
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CachedGroup.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/Monster.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

namespace {

void BM_SimulationSpeed(benchmark::State& state) {
    const double gameSeconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        engine::Log::SetEnabled(false);
        GameHarness::SetReachable(false);
        engine::Random::InitState(42);
        GameHarness h;
        h.Boot();
        const auto start = std::chrono::steady_clock::now();
        h.Advance(gameSeconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["game_s_per_wall_s"] = gameSeconds / wall;
        if (StageController* stage = h.Get<StageController>(); stage && stage->userData)
            state.counters["stage_max"] = stage->userData->StageNumMax();
        engine::Log::SetEnabled(true);
    }
}

/// A fight at the cap: the hero kills about as fast as monsters walk in, never dies, and casts his deck's
/// skills whenever his mana allows.
void MakeBusy(GameHarness& h) {
    StageController* stage = h.Get<StageController>();
    HunterPaladin* hero = h.Get<HunterPaladin>();
    hero->SetData(1e7f, 1e5f, 12.0f, 1.5f, 2.0f, 30.0f, hero->_moveSpeed);
    hero->_hp = 1e7f;
    stage->RewardAutoSkillADResult(true);
    h.RunUntil([&] { return hero->GetTargetCount() >= stage->stageRelatedData.MaxActiveMonsterOnStage(); }, 30.0);
    h.Advance(3.0);
}

void BM_BusyBattleFrame(benchmark::State& state) {
    engine::ui::CachedGroup::DrawAllDirectly(state.range(0) == 0);
    engine::Log::SetEnabled(false);
    GameHarness::SetReachable(false);
    engine::Random::InitState(7);
    GameHarness h;
    h.Boot();
    h.Frame();
    MakeBusy(h);
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    engine::render::RenderSystem::RenderFrame(*renderer);  // warm the caches
    UserData* user = h.Get<StageController>()->userData;
    const int coinsBefore = user->GetCoin();
    const double started = engine::Time::time;
    double alive = 0;
    std::int64_t frames = 0, samples = 0;
    for (auto _ : state) {
        h.Frame();
        engine::render::RenderSystem::RenderFrame(*renderer);
        renderer->Flush();
        // Counting the monsters walks every component: once in 32 frames keeps it out of the frame's time.
        if (frames++ % 32 == 0) {
            alive += static_cast<double>(h.runtime().FindObjectsOfType<Monster>().size());
            ++samples;
        }
    }
    const double seconds = std::max(1e-9, engine::Time::time - started);
    state.counters["alive_mean"] = samples ? alive / static_cast<double>(samples) : 0.0;
    state.counters["coins_per_s"] = (user->GetCoin() - coinsBefore) / seconds;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    engine::Log::SetEnabled(true);
    engine::ui::CachedGroup::DrawAllDirectly(false);
}

// The same frame with the short cuts off: every world draw made (none left out under opaque panels) and the
// whole canvas cleared.
void BM_BusyBattleFrameDrawingAll(benchmark::State& state) {
    engine::render::RenderSystem::SetCulling(false);
    BM_BusyBattleFrame(state);
    engine::render::RenderSystem::SetCulling(true);
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(1.0 / 60));
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::render::Camera>();
    runtime.Tick();
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    for (auto _ : state) {
        runtime.Tick();
        engine::render::RenderSystem::RenderFrame(*renderer);
        renderer->Flush();
    }
}

}  // namespace

BENCHMARK(BM_SimulationSpeed)->Arg(3600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// Arg: the HUD's still parts drawn from their textures (1, as played) or everything drawn directly (0).
BENCHMARK(BM_BusyBattleFrame)->ArgName("cached")->Arg(1)->Arg(0)->MinTime(5.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyBattleFrameDrawingAll)->ArgName("cached")->Arg(1)->MinTime(5.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
