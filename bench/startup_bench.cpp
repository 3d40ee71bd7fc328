// Start-up to the first frame of the game scene, headless: the login scene's whole sequence (SDKs, save,
// reminders, audio package, tables) and the game scene's build.
#include "engine/audio/AudioPackage.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/platform/App.h"
#include "game/scenes/GameSceneReady.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SdkRegistry.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path Folder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("brannoch_bench_" + name + "_" + std::to_string(::getpid()));
    return p;
}

/// One launch; returns the seconds to the game scene's first frame.
double Launch(const fs::path& data, const fs::path& cache) {
    engine::Prefs::Reload();
    SdkRegistry::SetAnalytics(nullptr);
    SdkRegistry::SetAttribution(nullptr);
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = data;
    o.cacheDir = cache;
    o.assetDir = engine::Paths::ExecutableDir().parent_path() / "assets";
    GameSceneReady::MarkLaunch();
    double seconds = -1.0;
    {
        engine::App app(o);
        app.Init();
        RegisterGameScenes();
        app.runtime().LoadSceneNow("LoginScene");
        for (int i = 0; i < 600 && GameSceneReady::StartupSeconds() < 0.0; ++i) app.Step();
        seconds = GameSceneReady::StartupSeconds();
    }
    engine::audio::AudioPackage::Close();
    return seconds;
}

// A new player: no save, no cached clips.
void BM_FirstStart(benchmark::State& state) {
    engine::Log::SetConsole(false);
    for (auto _ : state) {
        const fs::path dir = Folder("first");
        fs::remove_all(dir);
        const double s = Launch(dir / "data", dir / "cache");
        state.SetIterationTime(s);
        fs::remove_all(dir);
    }
}
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A returning player: a save from the last run and the clips in the cache.
void BM_NextStart(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const fs::path dir = Folder("next");
    fs::remove_all(dir);
    Launch(dir / "data", dir / "cache");
    for (auto _ : state) state.SetIterationTime(Launch(dir / "data", dir / "cache"));
    fs::remove_all(dir);
}
BENCHMARK(BM_NextStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
