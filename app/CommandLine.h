#pragma once

#include "engine/platform/AppOptions.h"
#include "engine/render/AppRendering.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

/// What the command line asks of the game. The parsing lives in its own file because CLI11 is slow to
/// compile and the flags change far less often than the start-up around them.
struct CommandLine {
    engine::AppOptions options;
    std::optional<std::uint64_t> seed;
    bool debug = false;
    std::string server, serverCa;
    bool offline = false;
    std::filesystem::path logFile;
    bool quiet = false, verbose = false;
    std::optional<double> adLoadSeconds;
    bool adFailLoad = false, adFailShow = false;
    engine::render::ScreenshotOptions shots;

    /// Fills the fields; nullopt to go on, or the code main returns after --help or a bad flag (CLI11 has
    /// printed why).
    std::optional<int> Parse(int argc, char** argv);
};
