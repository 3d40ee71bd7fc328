/*
 * Keeps settings in one in-memory map that mirrors a JSON file. Accessors reach the map through
 * Loaded, which reads the file on first use. Changes touch only memory, set the dirty flag and
 * raise a counter; the file is rewritten when Save is called and finds the flag set.
 */
#include "engine/core/Prefs.h"
#include "engine/io/JsonText.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <variant>

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

std::filesystem::path FilePath() { return Paths::PersistentDataPath() / Prefs::kFileName; }

void Load(PrefsState& s) {
    // Set before reading, so a missing or unreadable file counts as loaded and empty and is not
    // tried again on each access.
    s.loaded = true;
    s.values.clear();
    auto text = io::ReadFile(FilePath());
    if (!text) return;
    // Text that does not parse becomes a null value and so takes the same path as valid JSON that
    // is not an object.
    const auto json = io::ParseJson(*text).value_or(nlohmann::json());
    if (!json.is_object()) {
        // Keep the unreadable file for inspection rather than overwrite it on the next save.
        auto aside = FilePath();
        aside += fmt::format(".corrupt-{}", UtcClock::NowUnixSeconds());
        std::error_code ec;
        std::filesystem::rename(FilePath(), aside, ec);
        Log::Error(fmt::format("Prefs: {} is not readable; kept aside as {}", Prefs::kFileName,
                               aside.filename().string()));
        return;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            auto v = value.get<long long>();
            // Integers outside the int range are skipped, not cut down: 3000000000 exceeds
            // 2147483647, so its key reads as absent.
            if (v >= INT32_MIN && v <= INT32_MAX) s.values[key] = static_cast<int>(v);
        } else if (value.is_string()) {
            s.values[key] = value.get<std::string>();
        }
    }
}

// Kept outside PrefsState, because Reload replaces that whole state and the count must not fall
// back to zero.
std::uint64_t g_changes = 0;

PrefsState& Loaded() {
    PrefsState& s = State();
    if (!s.loaded) Load(s);
    return s;
}

}  // namespace

bool Prefs::HasKey(std::string_view key) { return Loaded().values.find(key) != Loaded().values.end(); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return defaultValue;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    // A key holding a string reads as the default here; text is not converted to a number.
    return defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    auto& s = Loaded();
    s.values.insert_or_assign(std::string(key), value);
    s.dirty = true;
    ++g_changes;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return std::string(defaultValue);
    if (const std::string* str = std::get_if<std::string>(&it->second)) return *str;
    return std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto& s = Loaded();
    s.values.insert_or_assign(std::string(key), std::string(value));
    s.dirty = true;
    ++g_changes;
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = Loaded();
    auto it = s.values.find(key);
    // Deleting an absent key changes nothing, so it causes neither a write nor a new count.
    if (it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
        ++g_changes;
    }
}

void Prefs::DeleteAll() {
    auto& s = Loaded();
    s.values.clear();
    s.dirty = true;
    ++g_changes;
}

void Prefs::Save() {
    auto& s = Loaded();
    if (!s.dirty) return;  // nothing changed since the file was read or written
    nlohmann::json json = nlohmann::json::object();
    // Each value is written as its own JSON type, which is how Load tells integers from strings.
    for (const auto& [key, value] : s.values)
        std::visit([&json, &key = key](const auto& v) { json[key] = v; }, value);
    // The flag stays set when the write fails, so a later Save tries again.
    if (io::WriteFileAtomic(FilePath(), json.dump(1))) s.dirty = false;
}

void Prefs::Reload() {
    // Drops unsaved changes too; with the loaded flag back to false, the next access reads the
    // file.
    State() = {};
    ++g_changes;
}

std::uint64_t Prefs::Changes() { return g_changes; }

}  // namespace engine
