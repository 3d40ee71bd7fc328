/*
 * Reads typed members out of parsed JSON and records the first problem with the file and member
 * path where it occurred. The typed readers look a member up through Find, fall back when it is
 * absent, and call Fail when it has the wrong type. Because a failed read still returns a usable
 * value, a loader can run to its end and check ok() once. The member paths are built by the caller
 * with Join and Index and passed down.
 */
#include "engine/anim/JsonFields.h"
#include "engine/io/JsonText.h"

#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::anim::detail {

// Characters are compared by range instead of with isalnum, so the result does not depend on the
// locale. A dot is not in the set, so "hero/cape" passes and "hero.png" does not.
bool JsonFields::IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/';
    });
}

std::optional<std::string> JsonFields::ReadDataFile(const std::filesystem::path& file, std::string& shown,
                                                    std::string* error) {
    // Set before the read, so the caller has the short name even on failure:
    // "data/effects/hit.json" becomes "effects/hit.json", with forward slashes on every platform.
    shown = (file.parent_path().filename() / file.filename()).generic_string();
    auto text = io::ReadFile(file);
    if (!text && error) *error = fmt::format("{}: cannot be read", shown);
    return text;
}

using nlohmann::json;

// Later failures are dropped, so the message stays at the first cause. A full one reads
// "effects/hit.json: bones[2].x: must be a number"; an empty path leaves out the middle part.
void JsonFields::Fail(std::string_view path, std::string_view what) {
    if (!_error.empty()) return;
    _error = path.empty() ? fmt::format("{}: {}", _file, what) : fmt::format("{}: {}: {}", _file, path, what);
}

json JsonFields::Parse(std::string_view text) {
    std::string why;
    if (auto parsed = io::ParseJson(text, &why)) return std::move(*parsed);
    Fail("", fmt::format("not valid JSON ({})", why));
    // The null value is not an object, so Find returns nothing for every key and the reads that
    // follow fall back.
    return json();
}

std::string JsonFields::Join(std::string_view path, std::string_view key) {
    // No dot is put before a top-level key: "" and "x" give "x", while "bones[2]" and "x" give
    // "bones[2].x".
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string JsonFields::Index(std::string_view path, std::size_t i) { return fmt::format("{}[{}]", path, i); }

// The pointer refers into the caller's document and is valid only while that document lives
// unchanged. A value that is not an object is treated as having no members.
const json* JsonFields::Find(const json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// `required` matters only when the key is absent; a member of another type, null included, is an
// error either way.
const json* JsonFields::Object(const json& object, std::string_view key, std::string_view path, bool required) {
    const json* v = Find(object, key);
    if (!v) {
        if (required) Fail(Join(path, key), "is missing");
        return nullptr;
    }
    if (!v->is_object()) {
        Fail(Join(path, key), "must be an object");
        return nullptr;
    }
    return v;
}

const json* JsonFields::Array(const json& object, std::string_view key, std::string_view path, bool required) {
    const json* v = Find(object, key);
    if (!v) {
        if (required) Fail(Join(path, key), "is missing");
        return nullptr;
    }
    if (!v->is_array()) {
        Fail(Join(path, key), "must be a list");
        return nullptr;
    }
    return v;
}

float JsonFields::Float(const json& object, std::string_view key, std::string_view path, float fallback) {
    const json* v = Find(object, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Fail(Join(path, key), "must be a number");
        return fallback;
    }
    return v->get<float>();
}

float JsonFields::RequiredFloat(const json& object, std::string_view key, std::string_view path) {
    // Checked here first because Float accepts an absent member silently; a wrong type is left for
    // Float to report.
    if (!Find(object, key)) {
        Fail(Join(path, key), "is missing");
        return 0.0f;
    }
    return Float(object, key, path, 0.0f);
}

int JsonFields::Int(const json& object, std::string_view key, std::string_view path, int fallback) {
    const json* v = Find(object, key);
    if (!v) return fallback;
    // A number written as 3.0 is stored as floating point and is refused. The limits keep the
    // later cast to int within 32 bits.
    if (!v->is_number_integer() || v->get<long long>() < -1000000000LL || v->get<long long>() > 1000000000LL) {
        Fail(Join(path, key), "must be a whole number");
        return fallback;
    }
    return static_cast<int>(v->get<long long>());
}

bool JsonFields::Bool(const json& object, std::string_view key, std::string_view path, bool fallback) {
    const json* v = Find(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(Join(path, key), "must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string JsonFields::String(const json& object, std::string_view key, std::string_view path, bool required,
                               bool nullable, std::string fallback) {
    const json* v = Find(object, key);
    // With both `required` and `nullable` set, the key must be written but may hold null, which
    // gives the fallback without an error.
    if (!v || (nullable && v->is_null())) {
        if (!v && required) Fail(Join(path, key), "is missing");
        return fallback;
    }
    if (!v->is_string()) {
        Fail(Join(path, key), nullable ? "must be a text or null" : "must be a text");
        return fallback;
    }
    return v->get<std::string>();
}

// `out` is written only once the length and every digit have passed, so a refused text leaves it
// unchanged. One leading '#' is dropped before counting: "#FF8000" counts as six digits.
bool JsonFields::ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    out = Color::FromHex(text);
    return true;
}

Color JsonFields::ColorHex(const json& object, std::string_view key, std::string_view path, Color fallback) {
    const json* v = Find(object, key);
    if (!v) return fallback;
    Color c;
    // The temporary string lives until the whole condition is evaluated, which is long enough for
    // the view passed to ParseHexColor.
    if (!v->is_string() || !ParseHexColor(v->get<std::string>(), c)) {
        Fail(Join(path, key), "must be a colour \"RRGGBB\" or \"RRGGBBAA\"");
        return fallback;
    }
    return c;
}

// `min` and `max` carry the caller's defaults in, and an absent member leaves them as they are. A
// single 0.5 sets both to 0.5, and a pair with equal ends is accepted.
void JsonFields::Range(const json& object, std::string_view key, std::string_view path, float& min, float& max) {
    const json* v = Find(object, key);
    if (!v) return;
    if (v->is_number()) {
        min = max = v->get<float>();
        return;
    }
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        min = (*v)[0].get<float>();
        max = (*v)[1].get<float>();
        if (min > max) Fail(Join(path, key), "the first value of the range must not exceed the second");
        return;
    }
    Fail(Join(path, key), "must be a number or a [min, max] pair");
}

}  // namespace engine::anim::detail
