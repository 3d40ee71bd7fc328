#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine's shared debug log: console, an optional file, and an in-memory ring that tests read. The file
/// and the ring get every line; the console only warnings and errors unless told otherwise, so a player's
/// terminal shows what went wrong and nothing else.
class Log final {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    /// Info lines are dropped while disabled; warnings and errors always pass.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void SetConsole(bool enabled);
    /// The lowest level the console shows (Warning unless set). At Info every line shows with its time.
    static void SetConsoleLevel(LogLevel level);
    /// Also write every line to this file (empty path: stop), after what it holds or, with `truncate`, over it.
    static void SetFile(const std::filesystem::path& file, bool truncate = false);

    /// The most recent lines, oldest first.
    static std::vector<LogEntry> Recent();
    static bool Contains(std::string_view fragment, LogLevel level);
    static bool Contains(std::string_view fragment);
    static std::size_t Count(std::string_view fragment);
    static void ClearRecent();

    static constexpr std::size_t kRingCapacity = 4096;
};

}  // namespace engine
