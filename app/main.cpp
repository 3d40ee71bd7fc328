#include "app/CommandLine.h"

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
#include "game/scenes/LoginSceneBuilder.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

int main(int argc, char** argv) {
    CommandLine cl;
    if (const auto code = cl.Parse(argc, argv)) return *code;
    if (cl.seed) engine::Random::InitState(*cl.seed);
    if (cl.debug) engine::Settings::Set("debug", "1");
    // The file keeps every line: by default the last run's, in the cache folder the debug logs live in.
    if (!cl.logFile.empty())
        engine::Log::SetFile(cl.logFile);
    else
        engine::Log::SetFile(
            (cl.options.cacheDir.empty() ? engine::Paths::TemporaryCachePath() : cl.options.cacheDir) / "Log" /
                "DebugLog.txt",
            true);
    if (cl.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    if (cl.quiet) engine::Log::SetConsole(false);
    if (cl.adLoadSeconds) engine::Settings::Set("ad-load-seconds", std::to_string(*cl.adLoadSeconds));
    if (cl.adFailLoad) engine::Settings::Set("ad-fail-load", "1");
    if (cl.adFailShow) engine::Settings::Set("ad-fail-show", "1");
    if (cl.options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    cl.options.firstStartArt = LoginSceneBuilder::FirstPictures();
    // On the heap: in the browser the app outlives main (RunToEnd returns while the page plays on).
    auto app = std::make_unique<engine::App>(cl.options);
    if (!app->Init()) return 1;
    engine::render::AppRendering::Install(*app, cl.shots);
    // Build settings come from the asset folder, so after the paths are set; flags win over the file.
    TrellFramework::BuildSettings::Load();
    if (!cl.server.empty()) TrellFramework::BuildSettings::SetServerUrlOverride(cl.server);
    if (!cl.serverCa.empty()) engine::net::HttpClient::SetCaFile(cl.serverCa);
    if (cl.offline) engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOffline);
    RegisterGameScenes();
    engine::gallery::RegisterGalleryScene();
    return engine::App::RunToEnd(std::move(app), [] { engine::net::HttpClient::ShutdownShared(); });
}
