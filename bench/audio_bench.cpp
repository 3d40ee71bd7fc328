#include "engine/audio/AudioData.h"
#include "engine/audio/AudioPackage.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

namespace {

// The bench programs sit one folder below the build's assets.
std::filesystem::path AudioFolder() { return engine::Paths::ExecutableDir().parent_path() / "assets" / "audio"; }

}  // namespace

// Synthesising every clip of the game: the start-up cost when nothing is cached. Arg = worker threads
// (0 = one per core).
static void BM_SynthesiseAllClips(benchmark::State& state) {
    auto data = engine::audio::AudioData::Load(AudioFolder());
    std::vector<const engine::audio::SoundRecipe*> recipes;
    for (const auto& c : data.clips) recipes.push_back(&c.recipe);
    for (auto _ : state) benchmark::DoNotOptimize(engine::audio::Synth::RenderAll(recipes, engine::audio::Synth::kSampleRate,
                                                                                   static_cast<int>(state.range(0))));
    state.counters["clips"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_SynthesiseAllClips)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole package start-up, silent, with the rendered clips read from the cache (every later start).
static void BM_OpenPackageFromCache(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::audio::AudioPackage::Options opts;
    opts.folder = AudioFolder();
    opts.silent = true;
    opts.cacheFolder = std::filesystem::temp_directory_path() / ("brannoch-bench-audio-" + std::to_string(::getpid()));
    engine::audio::AudioPackage::Open(opts);  // fills the cache
    for (auto _ : state) benchmark::DoNotOptimize(&engine::audio::AudioPackage::Open(opts));
    engine::audio::AudioPackage::Close();
    std::filesystem::remove_all(opts.cacheFolder);
}
BENCHMARK(BM_OpenPackageFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
