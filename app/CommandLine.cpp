/*
 * Turns argv into the fields of CommandLine through CLI11. Each flag is first bound by reference
 * to a field, and the values are written only when the parser runs at the end, so a flag that
 * isn't given leaves its field's default. Bad values are caught by the checks attached to the
 * flags, and main stops before any start-up work if it gets a code back.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <map>

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Brannoch — an idle RPG: a paladin fights monsters stage after stage."};
    cli.add_flag("--headless", options.headless, "Run without a window or audio device, on a manual clock");
    // Zero passes here, while --speed must be above zero.
    cli.add_option("--seconds", options.seconds, "Play this many seconds of game time, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--speed", options.speed, "Time scale of windowed play")->check(CLI::PositiveNumber);
    // Both ends are allowed: 0.001 is 1000 frames per game second, 0.25 is four.
    cli.add_option("--step", options.headlessStep, "Seconds per frame of a headless run")
        ->check(CLI::Range(0.001, 0.25));
    cli.add_option("--data-dir", options.dataDir, "Persistent-data folder (saves, settings)");
    cli.add_option("--cache-dir", options.cacheDir, "Temporary-cache folder (debug logs)");
    cli.add_option("--asset-dir", options.assetDir, "Assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.scene, "First scene to load");
    const std::map<std::string, engine::WindowRendererChoice> renderers{{"auto", engine::WindowRendererChoice::Auto},
                                                                        {"gpu", engine::WindowRendererChoice::Accelerated},
                                                                        {"software", engine::WindowRendererChoice::Software}};
    // The name is swapped for its enum value before it is stored, whatever its case: "GPU" gives
    // Accelerated.
    cli.add_option("--renderer", options.renderer,
                   "Window renderer: auto (software where GL has no GPU behind it), gpu or software")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));
    // The field is optional, so --seed 0 is a real seed; without the flag main leaves the
    // generator unseeded.
    cli.add_option("--seed", seed, "Seed of the game's random draws");
    cli.add_flag("--debug", debug, "Show the debug panel");
    cli.add_option("--log-file", logFile, "Append the debug log to this file (default: DebugLog.txt in the cache folder's Log/, one run)");
    // May be combined with --verbose; main applies this one last.
    cli.add_flag("--quiet", quiet, "Nothing on the console, not even warnings");
    cli.add_flag("--verbose", verbose, "The whole debug log on the console, not only warnings and errors");
    cli.add_option("--server", server, "Game server base URL (replaces the config file's)");
    cli.add_option("--server-ca", serverCa, "Extra CA certificate (PEM) trusted for the game server")
        ->check(CLI::ExistingFile);
    cli.add_flag("--offline", offline, "Act as if the device had no network");
    cli.add_option("--ad-load-seconds", adLoadSeconds, "Seconds an advert takes to load")->check(CLI::NonNegativeNumber);
    cli.add_flag("--ad-fail-load", adFailLoad, "Every advert fails to load");
    cli.add_flag("--ad-fail-show", adFailShow, "Every advert fails to show");
    cli.add_option("--screenshot", shots.atEnd, "Save the last frame of a --seconds run as this PNG");
    cli.add_option("--screenshot-every", shots.everySeconds, "Save a frame every N seconds of game time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot-dir", shots.folder, "Folder for --screenshot-every (default: the current one)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives as an exception, with code 0, so callers must test whether a code is
        // present, not whether it is nonzero.
        return cli.exit(e);
    }
    return std::nullopt;
}
