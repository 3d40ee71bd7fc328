#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The stored-settings store: key → int (and a few strings), kept in the persistent-data folder.
/// Loaded on first use; Save writes the whole file atomically (the app also saves on quit).
class Prefs final {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    /// Forget what is in memory and read the file again on next use (a restart, in tests).
    static void Reload();
    /// Grows with every change to what is stored (a set, a delete, a reload): who keeps a value read from
    /// here reads it again only when this moved.
    static std::uint64_t Changes();
    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
