#pragma once

// JSON reading and writing of the game's records. Include it only from .cpp files: nlohmann-json is slow to
// compile. Records list their fields once, in their stored order, through a static Fields(self, visit)
// template; the writer and the reader both walk that list, so file order and declared order cannot drift.

#include "game/model/DataLoadError.h"
#include "engine/io/JsonText.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace ModelJson {

using Json = nlohmann::ordered_json;

struct AnyFieldVisitor {
    template <class F>
    void operator()(const char*, F&) const {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, AnyFieldVisitor v) { T::Fields(t, v); };

template <class J>
concept BasicJson = nlohmann::detail::is_basic_json<J>::value;

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

/// The double whose shortest text is the float's shortest text, so the file shows 0.1 rather than
/// 0.10000000149011612 and still reads back to the same float. Infinities and NaN (which JSON cannot hold)
/// are written as 0.
inline double ShortestDouble(float f) {
    if (!std::isfinite(f)) return 0.0;
    return engine::NumberText::ParseDouble(engine::NumberText::Shortest(f)).value_or(static_cast<double>(f));
}

// ---- writing ----

template <BasicJson J, class T>
void Write(J& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = ShortestDouble(value);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
        out = J::array();
        for (const auto& item : value) {
            J element;
            Write(element, item);
            out.push_back(std::move(element));
        }
    } else {
        static_assert(Record<T>, "no JSON form for this type");
        out = J::object();
        T::Fields(value, [&out](const char* name, const auto& field) { Write(out[name], field); });
    }
}

// ---- writing text directly ----

/// Writes a record's JSON text straight into `out`, byte for byte what nlohmann's dump(indent, ' ', false,
/// replace) gives for the tree Write builds, without building the tree: a big save spends most of its time
/// there. Strings that are not plain printable ASCII go through nlohmann's own escaping.
class TextWriter {
public:
    TextWriter(std::string& out, int indent) : _out(out), _indent(indent) {}

    template <class T>
    void Value(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, float>) {
            Number(ShortestDouble(value));
        } else if constexpr (std::is_enum_v<T>) {
            Integer(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            Integer(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            String(value);
        } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
            Array(value);
        } else {
            static_assert(Record<T>, "no JSON form for this type");
            Object(value);
        }
    }

private:
    template <class I>
    void Integer(I value) {
        char buf[24];
        if constexpr (std::is_signed_v<I>) {
            _out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(value)).ptr);
        } else {
            _out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(value)).ptr);
        }
    }

    void Number(double value) {
        char buf[64];
        _out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, value));
    }

    void String(std::string_view text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
        });
        if (!plain) {
            _out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        _out += '"';
        _out += text;
        _out += '"';
    }

    void NewLine(int level) {
        _out += '\n';
        _out.append(static_cast<std::size_t>(_indent * level), ' ');
    }

    template <class C>
    void Array(const C& items) {
        if (items.empty()) {
            _out += "[]";
            return;
        }
        _out += '[';
        ++_level;
        bool first = true;
        for (const auto& item : items) {
            if (!first) _out += ',';
            first = false;
            NewLine(_level);
            Value(item);
        }
        --_level;
        NewLine(_level);
        _out += ']';
    }

    template <class T>
    void Object(const T& record) {
        const std::size_t start = _out.size();
        _out += '{';
        ++_level;
        bool first = true;
        T::Fields(record, [this, &first](const char* name, const auto& field) {
            if (!first) _out += ',';
            first = false;
            NewLine(_level);
            String(name);
            _out += ": ";
            Value(field);
        });
        --_level;
        if (first) {
            _out.resize(start);
            _out += "{}";
            return;
        }
        NewLine(_level);
        _out += '}';
    }

    std::string& _out;
    int _indent;
    int _level = 0;
};

template <class T>
std::string WriteText(const T& value, int indent) {
    // The last text's size is a good guess at the next one's; growing a big save by doubling copies it over
    // and over.
    thread_local std::size_t lastSize = 0;
    std::string out;
    out.reserve(lastSize + lastSize / 8);
    TextWriter(out, indent).Value(value);
    lastSize = out.size();
    return out;
}

// ---- reading ----

/// How one list member of a stored record reads: at most `maxEntries` entries (more refuse the record at
/// once), and, when `slots`, an entry that does not read keeps its place as a blank one.
struct ListRule {
    std::string_view member;
    std::size_t maxEntries = 0;
    bool slots = false;
};

struct ReadOptions {
    /// Designer data must name every member; a stored record keeps zero for a missing one.
    bool requireAllMembers = false;
    /// Report members the record does not have (a designer's typo); a stored record ignores them.
    bool warnUnknownMembers = false;
    /// A stored record-typed field that holds nothing may be null.
    bool acceptNullRecord = false;
    /// A stored record loses only the list entries that do not read (an unknown kind from a newer version,
    /// say): they are left out (or blank, see ListRule) and noted in SetAside(), the rest reads on.
    bool setAsideUnreadableEntries = false;
    /// Bounds and slot lists by member name; a list member not named here may hold `maxListEntries`.
    const std::vector<ListRule>* listRules = nullptr;
    std::size_t maxListEntries = std::numeric_limits<std::size_t>::max();
};

template <class T>
T BlankEntry() {
    if constexpr (requires { T::EmptySlot(); })
        return T::EmptySlot();
    else
        return T{};
}

inline std::string TypeName(const Json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number_float()) return "a number with a fraction";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "true/false";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    if (j.is_null()) return "null";
    return j.type_name();
}

/// Reads outside data into records, checking every type before converting (nlohmann converts some
/// mismatches silently: 1.5 to 1, -3 to a huge unsigned, 1e20 to INT_MIN). Errors throw DataLoadError with
/// the file and the member path.
class Reader {
public:
    Reader(std::string file, ReadOptions options) : _file(std::move(file)), _options(options) {}

    template <class T>
    void ReadRoot(const Json& j, T& out) {
        _path.clear();
        Read(j, out);
    }

    [[noreturn]] void Fail(std::string_view what) const { throw DataLoadError(Message(what)); }
    void Warn(std::string_view what) { _warnings.push_back(Message(what)); }

    /// "file: member: what", leaving out the parts that are empty.
    std::string Message(std::string_view what) const {
        std::string message;
        if (!_file.empty()) message += _file + ": ";
        if (!_path.empty()) message += _path + ": ";
        message += what;
        return message;
    }

    const std::vector<std::string>& Warnings() const { return _warnings; }
    /// The list entries left out or blanked (setAsideUnreadableEntries), each with its reason.
    const std::vector<std::string>& SetAside() const { return _setAside; }
    const std::string& File() const { return _file; }

    template <class T>
    void Read(const Json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(fmt::format("expected true/false, found {}", TypeName(j)));
            out = j.get<bool>();
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) Fail(fmt::format("expected a number, found {}", TypeName(j)));
            const double d = j.get<double>();
            // Anything below FLT_MAX plus half a step rounds to a finite float (the shortest text of FLT_MAX,
            // 3.4028235e38, is itself a little above it).
            constexpr double floatMax = std::numeric_limits<float>::max();
            constexpr double limit = floatMax + 0x1p103;
            if (!std::isfinite(d) || std::fabs(d) >= limit) Fail(fmt::format("number {} is out of range", d));
            out = static_cast<float>(std::clamp(d, -floatMax, floatMax));
        } else if constexpr (std::is_enum_v<T>) {
            std::int32_t raw = 0;
            ReadInteger(j, raw);
            const auto value = static_cast<T>(raw);
            if (!IsDefined(value)) Fail(fmt::format("{} is not a value of {}", raw, EnumTypeName(value)));
            out = value;
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(fmt::format("expected a string, found {}", TypeName(j)));
            out = j.get<std::string>();
        } else if constexpr (IsStdVector<T>::value) {
            if (!j.is_array()) Fail(fmt::format("expected an array, found {}", TypeName(j)));
            const ListRule rule = RuleFor(_member);
            if (j.size() > rule.maxEntries)
                Fail(fmt::format("{} entries, more than the {} it may hold", j.size(), rule.maxEntries));
            T result;
            result.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                PathScope scope(*this, fmt::format("[{}]", i));
                typename T::value_type entry{};
                if (!TryRead(j[i], entry)) {
                    if (!rule.slots) continue;
                    entry = BlankEntry<typename T::value_type>();
                }
                result.push_back(std::move(entry));
            }
            out = std::move(result);
        } else if constexpr (IsStdArray<T>::value) {
            if (!j.is_array()) Fail(fmt::format("expected an array, found {}", TypeName(j)));
            if (j.size() != std::tuple_size_v<T>)
                Fail(fmt::format("expected {} entries, found {}", std::tuple_size_v<T>, j.size()));
            // Fixed slots: one that does not read stays blank.
            for (std::size_t i = 0; i < j.size(); ++i) {
                PathScope scope(*this, fmt::format("[{}]", i));
                if (!TryRead(j[i], out[i])) out[i] = BlankEntry<typename T::value_type>();
            }
        } else {
            static_assert(Record<T>, "no JSON form for this type");
            ReadRecord(j, out);
        }
    }

private:
    /// Reads one list entry; with setAsideUnreadableEntries an entry that does not read is noted and false
    /// is returned instead of the whole read failing.
    template <class T>
    bool TryRead(const Json& j, T& out) {
        if (!_options.setAsideUnreadableEntries) {
            Read(j, out);
            return true;
        }
        try {
            Read(j, out);
            return true;
        } catch (const DataLoadError& e) {
            _setAside.emplace_back(e.what());
            return false;
        }
    }

    ListRule RuleFor(std::string_view member) const {
        if (_options.listRules != nullptr)
            for (const ListRule& rule : *_options.listRules)
                if (rule.member == member) return rule;
        return ListRule{member, _options.maxListEntries, false};
    }

    struct PathScope {
        PathScope(Reader& reader, std::string_view part) : _reader(reader), _length(reader._path.size()) {
            if (!part.empty() && part.front() != '[' && !reader._path.empty()) reader._path += '.';
            reader._path += part;
        }
        ~PathScope() { _reader._path.resize(_length); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

        Reader& _reader;
        std::size_t _length;
    };

    template <class T>
    void ReadInteger(const Json& j, T& out) {
        if (!j.is_number_integer()) Fail(fmt::format("expected an integer, found {}", TypeName(j)));
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                Fail(fmt::format("{} is out of range", u));
            out = static_cast<T>(u);
        } else {
            const auto s = j.get<std::int64_t>();
            if (s < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                s > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                Fail(fmt::format("{} is out of range", s));
            out = static_cast<T>(s);
        }
    }

    template <class T>
    void ReadRecord(const Json& j, T& out) {
        if (j.is_null() && _options.acceptNullRecord) {
            out = T{};
            return;
        }
        if (!j.is_object()) Fail(fmt::format("expected an object, found {}", TypeName(j)));
        std::vector<std::string_view> known;
        T::Fields(out, [&](const char* name, auto& field) {
            known.emplace_back(name);
            auto it = j.find(name);
            if (it == j.end()) {
                if (_options.requireAllMembers) {
                    PathScope scope(*this, name);
                    Fail("missing");
                }
                return;
            }
            PathScope scope(*this, name);
            _member = name;
            Read(*it, field);
        });
        if (_options.warnUnknownMembers) {
            for (const auto& [key, value] : j.items()) {
                bool found = false;
                for (std::string_view k : known) found = found || k == key;
                if (!found) {
                    PathScope scope(*this, key);
                    Warn("unknown member ignored");
                }
            }
        }
    }

    std::string _file;
    ReadOptions _options;
    std::string _path;
    std::string_view _member;  // the member whose value is being read, for its list rule
    std::vector<std::string> _warnings;
    std::vector<std::string> _setAside;
};

/// Parses text into a JSON value or throws DataLoadError naming the file, line and column.
inline Json Parse(std::string_view text, const std::string& file) {
    std::string why;
    auto parsed = engine::io::ParseOrderedJson(text, &why);
    if (!parsed) throw DataLoadError(fmt::format("{}: not valid JSON ({})", file, why));
    return std::move(*parsed);
}

/// The text of a designer table: a missing or unreadable file throws.
std::string ReadDataFile(const std::filesystem::path& dir, const std::string& file);

/// Reads one designer table file (every member required, unknown members reported as warnings in the log).
template <class T>
T LoadDataTable(const std::filesystem::path& dir, const std::string& file) {
    const Json j = Parse(ReadDataFile(dir, file), file);
    Reader reader(file, ReadOptions{.requireAllMembers = true, .warnUnknownMembers = true});
    T table;
    reader.ReadRoot(j, table);
    for (const std::string& warning : reader.Warnings()) engine::Log::Warning(warning);
    return table;
}

}  // namespace ModelJson

/// nlohmann's hooks for the game's records: `json j = record;` and `j.get<Record>()` use the same field
/// lists. Reading this way keeps missing members at their defaults and ignores unknown ones.
template <class J, class T>
    requires ModelJson::BasicJson<J> && ModelJson::Record<T>
void to_json(J& j, const T& value) {
    ModelJson::Write(j, value);
}

template <class J, class T>
    requires ModelJson::BasicJson<J> && ModelJson::Record<T>
void from_json(const J& j, T& value) {
    ModelJson::Reader reader({}, ModelJson::ReadOptions{.acceptNullRecord = true});
    reader.ReadRoot(ModelJson::Json(j), value);
}
