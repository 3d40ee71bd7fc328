#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

static void BM_RandomRange(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Random::Range(0, 100));
}
BENCHMARK(BM_RandomRange);

BENCHMARK_MAIN();
