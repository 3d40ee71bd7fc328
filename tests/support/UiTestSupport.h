#pragma once

#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <memory>

namespace test {

/// A runtime on a 60 Hz manual clock that reads the real assets and the built art.
struct UiRuntime {
    UiRuntime() {
        engine::Paths::SetAssetPath(std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets");
        engine::Paths::SetArtPath(std::filesystem::path(BRANNOCH_BINARY_DIR) / "art");
    }
    engine::Runtime runtime{std::make_unique<engine::ManualClock>(1.0 / 60)};
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick();
    }
};

}  // namespace test
