#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// The texts a player reads, in the language chosen: every shown string is looked up by key in
/// `<asset folder>/text/<language>.json`. Entries take positional arguments ("Requires Lv. {0}"); wording is
/// plural-free, so no argument changes the words around it. A key the table lacks shows as the key itself
/// (and is logged once), so a forgotten entry is visible instead of blank.
class Texts final {
public:
    static constexpr const char* kFallbackLanguage = "en";

    /// Makes `language` ("en", "ko") current, reading its table; false (nothing changed) when there is no
    /// usable table of that name. Listeners run after the change, and every label set by key re-reads it.
    static bool SetLanguage(std::string_view language);
    /// The current language; the fallback's table is read on first use when none was chosen.
    static const std::string& Language();
    /// The languages there are tables for, sorted by code.
    static std::vector<std::string> Available();

    /// The entry for `key` in the current language.
    static std::string Get(std::string_view key);
    /// The entry with {0}, {1}, … replaced by the arguments.
    static std::string Format(std::string_view key, const std::vector<std::string>& args);
    template <class... A>
    static std::string Format(std::string_view key, const A&... args) {
        return Format(key, std::vector<std::string>{Arg(args)...});
    }
    /// An argument that is itself a key: replaced by that key's entry whenever the text is read, so a
    /// label's arguments follow the language too ("Lv. {0} {1}" with a stat's name).
    static std::string KeyArg(std::string_view key) { return std::string(1, kKeyArgMark) + std::string(key); }
    static constexpr char kKeyArgMark = '\x1e';

    /// Whether the current table holds `key`.
    static bool Has(std::string_view key);

    /// Counts language changes: a label that read its key at another count reads it again.
    static std::uint64_t Generation();

    /// Runs `listener` after every change of language, until Unsubscribe with the returned id.
    static int Subscribe(std::function<void()> listener);
    static void Unsubscribe(int id);

    /// Forget the table and the language (tests; the next use reads the fallback again).
    static void Reset();

    static std::string Arg(const std::string& s) { return s; }
    static std::string Arg(std::string_view s) { return std::string(s); }
    static std::string Arg(const char* s) { return s; }
    template <std::integral I>
    static std::string Arg(I v) { return std::to_string(v); }
};

/// `pattern` with {0}, {1}, … replaced by the arguments; a placeholder without an argument stays as it is.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine::text
