#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/gallery/Gallery.h"
#include "engine/platform/App.h"
#include "engine/render/AppRendering.h"
#include "game/framework/core/BuildSettings.h"
#include "game/scenes/GameScenes.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli{"Brannoch — an idle RPG: a paladin fights monsters stage after stage."};
    engine::AppOptions options;
    std::optional<std::uint64_t> seed;
    bool debug = false;
    std::string server, serverCa;
    bool offline = false;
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
    const std::map<std::string, engine::WindowRendererChoice> renderers{{"auto", engine::WindowRendererChoice::Auto},
                                                                        {"gpu", engine::WindowRendererChoice::Accelerated},
                                                                        {"software", engine::WindowRendererChoice::Software}};
    cli.add_option("--renderer", options.renderer,
                   "Window renderer: auto (software where GL has no GPU behind it), gpu or software")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));
    cli.add_option("--seed", seed, "Seed of the game's random draws");
    cli.add_flag("--debug", debug, "Show the debug panel");
    std::filesystem::path logFile;
    bool quiet = false, verbose = false;
    cli.add_option("--log-file", logFile, "Append the debug log to this file (default: DebugLog.txt in the cache folder's Log/, one run)");
    cli.add_flag("--quiet", quiet, "Nothing on the console, not even warnings");
    cli.add_flag("--verbose", verbose, "The whole debug log on the console, not only warnings and errors");
    cli.add_option("--server", server, "Game server base URL (replaces the config file's)");
    cli.add_option("--server-ca", serverCa, "Extra CA certificate (PEM) trusted for the game server")
        ->check(CLI::ExistingFile);
    cli.add_flag("--offline", offline, "Act as if the device had no network");
    std::optional<double> adLoadSeconds;
    bool adFailLoad = false, adFailShow = false;
    cli.add_option("--ad-load-seconds", adLoadSeconds, "Seconds an advert takes to load")->check(CLI::NonNegativeNumber);
    cli.add_flag("--ad-fail-load", adFailLoad, "Every advert fails to load");
    cli.add_flag("--ad-fail-show", adFailShow, "Every advert fails to show");
    engine::render::ScreenshotOptions shots;
    cli.add_option("--screenshot", shots.atEnd, "Save the last frame of a --seconds run as this PNG");
    cli.add_option("--screenshot-every", shots.everySeconds, "Save a frame every N seconds of game time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot-dir", shots.folder, "Folder for --screenshot-every (default: the current one)");
    CLI11_PARSE(cli, argc, argv);

    if (seed) engine::Random::InitState(*seed);
    if (debug) engine::Settings::Set("debug", "1");
    // The file keeps every line: by default the last run's, in the cache folder the debug logs live in.
    if (!logFile.empty())
        engine::Log::SetFile(logFile);
    else
        engine::Log::SetFile((options.cacheDir.empty() ? engine::Paths::TemporaryCachePath() : options.cacheDir) / "Log" /
                                 "DebugLog.txt",
                             true);
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    if (quiet) engine::Log::SetConsole(false);
    if (adLoadSeconds) engine::Settings::Set("ad-load-seconds", std::to_string(*adLoadSeconds));
    if (adFailLoad) engine::Settings::Set("ad-fail-load", "1");
    if (adFailShow) engine::Settings::Set("ad-fail-show", "1");
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    // On the heap: in the browser the app outlives main (RunToEnd returns while the page plays on).
    auto app = std::make_unique<engine::App>(options);
    if (!app->Init()) return 1;
    engine::render::AppRendering::Install(*app, shots);
    // Build settings come from the asset folder, so after the paths are set; flags win over the file.
    TrellFramework::BuildSettings::Load();
    if (!server.empty()) TrellFramework::BuildSettings::SetServerUrlOverride(server);
    if (!serverCa.empty()) engine::net::HttpClient::SetCaFile(serverCa);
    if (offline) engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOffline);
    RegisterGameScenes();
    engine::gallery::RegisterGalleryScene();
    return engine::App::RunToEnd(std::move(app), [] { engine::net::HttpClient::ShutdownShared(); });
}
