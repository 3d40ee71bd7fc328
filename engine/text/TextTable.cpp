/*
 * Turns a JSON file into an in-memory map of texts: Load reads the bytes and hands them to Parse,
 * which returns a complete table or none.
 */
#include "engine/text/TextTable.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/JsonText.h"

namespace engine::text {

std::optional<TextTable> TextTable::Load(const std::filesystem::path& file, std::string* error) {
    const std::optional<std::string> bytes = io::ReadFile(file);
    if (!bytes) {
        if (error) *error = "cannot read " + file.filename().string();
        return std::nullopt;
    }
    return Parse(*bytes, error);
}

std::optional<TextTable> TextTable::Parse(std::string_view json, std::string* error) {
    std::optional<nlohmann::json> doc = io::ParseJson(json, error);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        if (error) *error = "a text table is one JSON object of strings";
        return std::nullopt;
    }
    TextTable table;
    // One member that is not a string rejects the whole document: the partly filled local table is
    // dropped on return.
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (!it->is_string()) {
            if (error) *error = "text \"" + it.key() + "\" is not a string";
            return std::nullopt;
        }
        table._entries.emplace(it.key(), it->get<std::string>());
    }
    return table;
}

const std::string* TextTable::Find(std::string_view key) const {
    // The map's transparent comparator takes the view without building a string. The returned
    // pointer is valid only while the table keeps that entry.
    const auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace engine::text
