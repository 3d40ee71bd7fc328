#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

/// One language's texts: key → UTF-8 string, read from a flat JSON object of strings.
class TextTable final {
public:
    /// The table in `file`, or nothing (with the reason in `error`) when the file is missing, does not parse
    /// or holds a member that is not a string.
    static std::optional<TextTable> Load(const std::filesystem::path& file, std::string* error = nullptr);
    /// The same from the file's text.
    static std::optional<TextTable> Parse(std::string_view json, std::string* error = nullptr);

    /// The entry, or nothing when the table has no such key.
    const std::string* Find(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& entries() const { return _entries; }

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace engine::text
