#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Overrides of the build's settings given on the command line (--server, --offline, …). Config readers
/// consult these before their files. Values are never logged.
class Settings final {
public:
    static void Set(std::string_view key, std::string_view value);
    static std::optional<std::string> Get(std::string_view key);
    static bool Has(std::string_view key) { return Get(key).has_value(); }
    static bool GetBool(std::string_view key, bool fallback = false);
    static void Clear();
};

}  // namespace engine
