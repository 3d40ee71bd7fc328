/*
 * Keeps text overrides in one process-wide map, created on first use, and reads them back as
 * copies or as booleans.
 */
#include "engine/core/Settings.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

}  // namespace

void Settings::Set(std::string_view key, std::string_view value) {
    // A repeated key replaces the earlier value.
    Values().insert_or_assign(std::string(key), std::string(value));
}

std::optional<std::string> Settings::Get(std::string_view key) {
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Get(key);
    if (!v) return fallback;
    // A stored value outside these four exact spellings, such as "TRUE", reads as false rather
    // than as the fallback.
    return *v == "1" || *v == "true" || *v == "on" || *v == "yes";
}

void Settings::Clear() { Values().clear(); }

}  // namespace engine
