#include "game/scenes/GameSceneReady.h"

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/PictureLoader.h"
#include "engine/ui/FontLibrary.h"

#include <fmt/format.h>

#include <chrono>

namespace {

// Set while the program loads, before main: close enough to the start of the process.
std::chrono::steady_clock::time_point g_launch = std::chrono::steady_clock::now();

}  // namespace

void GameSceneReady::MarkLaunch() {
    g_launch = std::chrono::steady_clock::now();
    _startupSeconds = -1.0;
}

void GameSceneReady::LateUpdate() {
    if (_reported) return;
    _reported = true;
    _startupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_launch).count();
    engine::Log::Info(fmt::format("Start-up: {:.0f} ms to the first frame of the game scene", _startupSeconds * 1000.0));
    if (engine::App* app = engine::App::Current()) app->StartupFinished();
    // The next start decodes these ahead while its window opens, and draws these glyphs without rasterising them.
    engine::render::PictureLoader::RememberStartupPictures();
    engine::ui::FontLibrary::RememberGlyphs();
    if (const auto from = engine::render::PictureLoader::Sources(); from.ahead + from.cached + from.decoded > 0)
        engine::Log::Info(fmt::format("Start-up pictures: {} decoded ahead, {} from the cache, {} decoded when drawn",
                                      from.ahead, from.cached, from.decoded));
}
