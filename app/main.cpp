#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/App.h"
#include "game/scenes/GameScenes.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>

int main(int argc, char** argv) {
    CLI::App cli{"Brannoch — an idle RPG: a paladin fights monsters stage after stage."};
    engine::AppOptions options;
    std::optional<std::uint64_t> seed;
    bool debug = false;
    cli.add_flag("--headless", options.headless, "Run without a window or audio device, on a manual clock");
    cli.add_option("--seconds", options.seconds, "Play this many seconds of game time, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", options.speed, "Time scale of windowed play")->check(CLI::PositiveNumber);
    cli.add_option("--step", options.headlessStep, "Seconds per frame of a headless run")
        ->check(CLI::Range(0.001, 0.25));
    cli.add_option("--data-dir", options.dataDir, "Persistent-data folder (saves, settings)");
    cli.add_option("--cache-dir", options.cacheDir, "Temporary-cache folder (debug logs)");
    cli.add_option("--asset-dir", options.assetDir, "Assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene, "First scene to load");
    cli.add_option("--seed", seed, "Seed of the game's random draws");
    cli.add_flag("--debug", debug, "Show the debug panel");
    CLI11_PARSE(cli, argc, argv);

    if (seed) engine::Random::InitState(*seed);
    if (debug) engine::Settings::Set("debug", "1");
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    engine::App app(options);
    if (!app.Init()) return 1;
    RegisterGameScenes();
    return app.Run();
}
