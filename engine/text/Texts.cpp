/*
 * Keeps one process-wide current text table and answers look-ups from it. Look-ups go through
 * Loaded, which reads the table on first use or after the asset folder moves, then search it by
 * key. SetLanguage swaps the table, raises the generation and then runs the listeners. The shared
 * state has no locking, so calls must not overlap across threads.
 */
#include "engine/text/Texts.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/text/TextTable.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace engine::text {
namespace {

struct State {
    std::string language;
    std::filesystem::path folder;  // where the table was read from
    TextTable table;
    bool loaded = false;
    std::uint64_t generation = 1;
    std::set<std::string, std::less<>> reportedMissing;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path TableFolder() { return Paths::AssetPath() / "text"; }

// Fills the state only after the table has parsed, so a failed load leaves the previous language
// and table usable. Clearing the reported keys lets each be logged again for the new table.
bool LoadLanguage(State& s, std::string_view language) {
    std::string error;
    std::optional<TextTable> table = TextTable::Load(TableFolder() / (std::string(language) + ".json"), &error);
    if (!table) {
        Log::Error("Text table \"" + std::string(language) + "\" not loaded: " + error);
        return false;
    }
    s.table = std::move(*table);
    s.language = std::string(language);
    s.folder = TableFolder();
    s.loaded = true;
    s.reportedMissing.clear();
    return true;
}

// The table of the current language from the current asset folder: read on first use, and again when the
// folder moved (another --asset-dir, a test's own folder).
State& Loaded() {
    State& s = S();
    if (s.loaded && s.folder == TableFolder()) return s;
    const std::string wanted = s.language.empty() ? Texts::kFallbackLanguage : s.language;
    s.loaded = true;
    s.folder = TableFolder();  // a missing table is reported once, not retried on every look-up
    ++s.generation;
    // With "ko" wanted, "ko" is tried and then "en"; with "en" wanted, the file is tried just
    // once. If nothing loads, the table is emptied so texts from the old folder do not linger.
    if (!LoadLanguage(s, wanted) && (wanted == Texts::kFallbackLanguage || !LoadLanguage(s, Texts::kFallbackLanguage))) {
        s.table = TextTable{};
        s.language = wanted;
    }
    return s;
}

}  // namespace

bool Texts::SetLanguage(std::string_view language) {
    State& s = Loaded();
    // An empty table does not count as current, so asking for the same language again retries its
    // file.
    if (s.language == language && !s.table.entries().empty()) return true;
    if (!LoadLanguage(s, language)) return false;
    ++s.generation;
    // A listener may subscribe or leave while others run: walk a copy.
    const std::map<int, std::function<void()>> listeners = s.listeners;
    // The id is checked in the live map, so a listener removed by an earlier one is skipped; one
    // added meanwhile waits for the next change.
    for (const auto& [id, listener] : listeners)
        if (S().listeners.count(id)) listener();
    return true;
}

const std::string& Texts::Language() { return Loaded().language; }

std::vector<std::string> Texts::Available() {
    std::vector<std::string> codes;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(TableFolder(), ec))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string Texts::Get(std::string_view key) {
    State& s = Loaded();
    if (const std::string* found = s.table.Find(key)) return *found;
    if (s.reportedMissing.emplace(key).second)
        Log::Warning("No text \"" + std::string(key) + "\" in language \"" + s.language + "\"");
    return std::string(key);
}

std::string Texts::Format(std::string_view key, const std::vector<std::string>& args) {
    // A missing key comes back bare, without its arguments, and Get logs it.
    if (!Has(key)) return Get(key);
    std::vector<std::string> read;
    read.reserve(args.size());
    for (const std::string& arg : args)
        read.push_back(!arg.empty() && arg[0] == kKeyArgMark ? Get(std::string_view(arg).substr(1)) : arg);
    return FormatText(Get(key), read);
}

bool Texts::Has(std::string_view key) { return Loaded().table.Find(key) != nullptr; }

std::uint64_t Texts::Generation() { return S().generation; }

int Texts::Subscribe(std::function<void()> listener) {
    State& s = S();
    const int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Texts::Unsubscribe(int id) { S().listeners.erase(id); }

// Listeners, their ids and the id counter survive, so earlier subscriptions can still be removed.
// The generation moves on rather than restarting, so a remembered count does not match by chance.
void Texts::Reset() {
    State& s = S();
    const std::uint64_t generation = s.generation + 1;
    std::map<int, std::function<void()>> listeners = std::move(s.listeners);
    const int next = s.nextListener;
    s = State{};
    s.generation = generation;
    s.listeners = std::move(listeners);
    s.nextListener = next;
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most three digits, which keeps the index below 1000: "{12}" gives 12, while
            // "{1234}" stops before the 4, finds no brace and stays literal.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 3)
                index = index * 10 + static_cast<std::size_t>(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // Only one character is copied, so a placeholder right after a stray brace still works:
        // "{{0}" with "x" gives "{x". Inserted arguments are not scanned again.
        out += pattern[i++];
    }
    return out;
}

}  // namespace engine::text
