#pragma once

// Checked reads of designer JSON for the engine's data loaders (skeletons, effects, animators): the first
// problem is kept as "file: member.path: what is wrong", and reading goes on with defaults so one pass
// finds it. Include only from loader .cpp files (nlohmann is slow to compile).

#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::anim::detail {

class JsonFields {
public:
    explicit JsonFields(std::string file) : _file(std::move(file)) {}

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    void Fail(std::string_view path, std::string_view what);

    /// Parses `text`; an invalid text fails with its position.
    nlohmann::json Parse(std::string_view text);

    /// A data id safe to turn into a path under the assets folder: letters, digits, '_', '-', '/', and no
    /// "..", no leading '/'.
    static bool IsPlainName(std::string_view name);
    /// The whole text of a data file and the short name errors show ("folder/file.json"); nothing, with
    /// "«name»: cannot be read" in `error`, when it cannot be read.
    static std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& shown,
                                                   std::string* error);

    static std::string Join(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t i);

    const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) const;
    /// The member as an object / array; absent: null (an error when required).
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view key, std::string_view path,
                                 bool required);
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key, std::string_view path,
                                bool required);
    float Float(const nlohmann::json& object, std::string_view key, std::string_view path, float fallback);
    float RequiredFloat(const nlohmann::json& object, std::string_view key, std::string_view path);
    int Int(const nlohmann::json& object, std::string_view key, std::string_view path, int fallback);
    bool Bool(const nlohmann::json& object, std::string_view key, std::string_view path, bool fallback);
    /// Absent or (when nullable) null: the fallback.
    std::string String(const nlohmann::json& object, std::string_view key, std::string_view path, bool required,
                       bool nullable = false, std::string fallback = {});
    /// "RRGGBB" or "RRGGBBAA".
    Color ColorHex(const nlohmann::json& object, std::string_view key, std::string_view path, Color fallback);
    /// A number or a [min, max] pair.
    void Range(const nlohmann::json& object, std::string_view key, std::string_view path, float& min, float& max);
    static bool ParseHexColor(std::string_view text, Color& out);

private:
    std::string _file;
    std::string _error;
};

}  // namespace engine::anim::detail
