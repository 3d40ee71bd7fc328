/*
 * Resolves the game's folders on demand and remembers each one in a shared state. A getter uses
 * the stored path if a setter or an earlier call left one, and otherwise works out the default.
 * The data and cache folders are created when asked for; the asset and art folders are only named.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace engine {
namespace {

struct PathState {
    std::optional<std::filesystem::path> persistent, cache, assets, art;
};

PathState& State() {
    static PathState state;
    return state;
}

// A variable that is set but empty counts as unset. With HOME also missing, the data folder falls
// under the temp directory, as in /tmp/.local/share/brannoch.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && *v) return std::filesystem::path(v) / "brannoch";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome / "brannoch";
}

std::filesystem::path Ensure(std::filesystem::path path) {
    std::error_code ec;
    // The error is dropped, so the caller gets the path even when the folder could not be made.
    std::filesystem::create_directories(path, ec);
    return path;
}

}  // namespace

std::filesystem::path Paths::ExecutableDir() {
    std::error_code ec;
    // On Linux this link points to the running executable, whatever the working directory is.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path Paths::PersistentDataPath() {
    auto& s = State();
    if (!s.persistent) s.persistent = XdgFolder("XDG_DATA_HOME", ".local/share");
    // Ensure runs on every call, so a folder deleted during the run comes back.
    return Ensure(*s.persistent);
}

std::filesystem::path Paths::TemporaryCachePath() {
    auto& s = State();
    if (!s.cache) s.cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    return Ensure(*s.cache);
}

std::filesystem::path Paths::AssetPath() {
    auto& s = State();
    if (!s.assets) s.assets = ExecutableDir() / "assets";
    return *s.assets;
}

std::filesystem::path Paths::ArtPath() {
    auto& s = State();
    if (!s.art) s.art = ExecutableDir() / "art";
    return *s.art;
}

void Paths::SetPersistentDataPath(std::filesystem::path path) { State().persistent = std::move(path); }
void Paths::SetTemporaryCachePath(std::filesystem::path path) { State().cache = std::move(path); }
void Paths::SetAssetPath(std::filesystem::path path) { State().assets = std::move(path); }
void Paths::SetArtPath(std::filesystem::path path) { State().art = std::move(path); }
// Also forgets the remembered defaults, so the environment is read again on next use.
void Paths::Reset() { State() = {}; }

}  // namespace engine
