/*
 * Appends lines to a log file, opening it anew for each line, and moves it aside by size before
 * writing. A file that cannot be written gives a false result and a single logged error per
 * object.
 */
#include "game/services/EventLogFile.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/UtcClock.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

std::filesystem::path EventLogFile::Path() const { return engine::Paths::PersistentDataPath() / _fileName; }

bool EventLogFile::AppendLine(std::string_view line) {
    const auto path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A file that does not exist yet sets the error code and skips the rotation. A failed rename
    // is ignored, and the line then goes to the old file.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size >= kRotateBytes) {
        auto older = path;
        older += ".1";
        std::filesystem::rename(path, older, ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    if (!out) {
        if (!_reportedFailure) engine::Log::Error(fmt::format("Cannot write the event file {}", path.string()));
        _reportedFailure = true;
        return false;
    }
    return true;
}

std::string EventLogFile::NowText() {
    using namespace std::chrono;
    const auto now = engine::UtcClock::Now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::int64_t seconds = ms / 1000;
    int millis = static_cast<int>(ms % 1000);
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1
    // ms, which becomes -1 s and 999 ms.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}
