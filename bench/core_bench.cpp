// Frame-loop costs: what one component update and one routine resume cost inside a real frame.
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// The smallest useful component: its update is one increment, so the measured time is nearly all
// the engine's own cost per call.
class Counter final : public engine::Component {
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

// Offers two endless routines that differ only in what they wait for: the next frame, or a timed
// wait of zero seconds. Neither returns, so the number of running routines stays constant during a
// benchmark.
class Waiter final : public engine::Component {
public:
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumes;
        }
    }
    engine::Routine Timed() {
        for (;;) {
            co_await engine::WaitForSeconds(0.0f);
            ++resumes;
        }
    }
    long resumes = 0;
};

void BM_ComponentUpdates(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("c")->AddComponent<Counter>();
    // One tick before the timing starts, so that first-frame work on the new objects is left out.
    runtime.Tick();
    for (auto _ : state) runtime.Tick();
    state.SetItemsProcessed(state.iterations() * n);
    // A rate would be updates per second; kInvert turns it into seconds per update. With 2,000
    // updates in a 20 microsecond tick it shows 10n, that is 10 ns.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdates)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResumes(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
        // Odd indices wait for the next frame and even ones use the timed wait, so 1,000 routines
        // split into 500 of each and the result is their average.
        if (i % 2) w->StartCoroutine(w->Loop(), "Loop");
        else w->StartCoroutine(w->Timed(), "Timed");
    }
    // Takes the routines through their first frame before timing begins.
    runtime.Tick();
    for (auto _ : state) runtime.Tick();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumes)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The whole frame of a busy scene: 2,000 updating components and 1,000 routines together.
void BM_BusyFrame(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    for (int i = 0; i < 2000; ++i) engine::GameObject::Create("c")->AddComponent<Counter>();
    // These all use the next-frame wait, unlike the mixed set in BM_RoutineResumes.
    for (int i = 0; i < 1000; ++i) {
        auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop(), "Loop");
    }
    runtime.Tick();
    for (auto _ : state) runtime.Tick();
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// Cost of a single integer draw, without a Runtime; DoNotOptimize keeps the unused result from
// being optimised away.
void BM_RandomRange(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0, 100));
}
BENCHMARK(BM_RandomRange);

}  // namespace

BENCHMARK_MAIN();
