#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Where the game keeps its files. Every folder can be overridden (flags, tests).
class Paths final {
public:
    /// Private, kept across runs: saves, settings, unsent messages. Default $XDG_DATA_HOME/brannoch.
    static std::filesystem::path PersistentDataPath();
    /// May be wiped by the system: debug logs. Default $XDG_CACHE_HOME/brannoch.
    static std::filesystem::path TemporaryCachePath();
    /// The built assets folder, found beside the executable unless set.
    static std::filesystem::path AssetPath();
    /// The rasterised art (PNG), made by the build beside the executable unless set.
    static std::filesystem::path ArtPath();

    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetTemporaryCachePath(std::filesystem::path path);
    static void SetAssetPath(std::filesystem::path path);
    static void SetArtPath(std::filesystem::path path);

    /// The folder holding the running executable.
    static std::filesystem::path ExecutableDir();
    /// Forget overrides (tests).
    static void Reset();
};

}  // namespace engine
