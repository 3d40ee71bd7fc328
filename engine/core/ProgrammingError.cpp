#include "engine/core/ProgrammingError.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cassert>
#include <mutex>
#include <set>
#include <string>

namespace engine {

namespace {

/// Logs `line` the first time `key` is reported in this process, then stops a debug build.
void Report(const std::string& key, const std::string& line) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> reported;
    bool first = false;
    {
        std::lock_guard guard(lock);
        first = reported.insert(key).second;
    }
    if (first) Log::Error(line);
    assert(false && "programming error: see the log line above");
}

}  // namespace

void ProgrammingErrorAt(std::string_view place, std::string_view what) {
    Report(fmt::format("{}\n{}", place, what), fmt::format("Programming error in {}: {}", place, what));
}

void ProgrammingError(std::string_view what) { Report(std::string(what), fmt::format("Programming error: {}", what)); }

}  // namespace engine
