/*
 * Sends each log line to up to three places: a bounded in-memory ring, the console and a file. The
 * three level methods all go through Write, which filters, stores and prints while holding one
 * mutex. Settings and queries take the same mutex, so a line is never written halfway through a
 * settings change. The console logger is built only when a line first needs it.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> ring;
    bool enabled = true;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Warning;
    std::shared_ptr<spdlog::logger> consoleLogger;
    std::shared_ptr<spdlog::logger> fileLogger;
};

// Built on first use, so code that logs during static initialisation already finds a working
// state.
LogState& State() {
    static LogState state;
    return state;
}

// Call with the mutex held. The pattern is fixed when the logger is made, from the console level
// of that moment.
spdlog::logger& ConsoleLogger(LogState& s) {
    if (!s.consoleLogger) {
        s.consoleLogger = std::make_shared<spdlog::logger>(
            "brannoch", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        // A player reads the warning itself; a developer asking for every line wants their times and levels.
        s.consoleLogger->set_pattern(s.consoleLevel == LogLevel::Info ? "%H:%M:%S.%e %^%l%$ %v" : "%^%v%$");
    }
    return *s.consoleLogger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // This comes before the ring, so a dropped info line reaches no output at all.
    if (level == LogLevel::Info && !s.enabled) return;
    // Makes room before adding, so the ring never exceeds its capacity: with 4096 lines held, the
    // next one pushes out the oldest.
    if (s.ring.size() >= Log::kRingCapacity) s.ring.pop_front();
    s.ring.push_back({level, std::string(message)});
    // The message is passed as an argument, not as the format, so braces inside it print as they
    // are.
    if (s.console && level >= s.consoleLevel) ConsoleLogger(s).log(ToSpd(level), "{}", message);
    if (s.fileLogger) {
        s.fileLogger->log(ToSpd(level), "{}", message);
        // Flushed after each line so the file is current even if the process dies soon after.
        s.fileLogger->flush();
    }
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
    State().consoleLogger.reset();  // made again with the pattern for this level
}

void Log::SetFile(const std::filesystem::path& file, bool truncate) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Releases the old logger first, which closes its file before the same path may be opened
    // again.
    s.fileLogger.reset();
    if (file.empty()) return;
    s.fileLogger = std::make_shared<spdlog::logger>(
        "brannoch-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), truncate));
    s.fileLogger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
}

std::vector<LogEntry> Log::Recent() {
    std::lock_guard lock(State().mutex);
    return {State().ring.begin(), State().ring.end()};
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    std::lock_guard lock(State().mutex);
    for (const LogEntry& e : State().ring)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

// Takes no lock here: Count locks the mutex itself, and a std::mutex must not be locked twice by
// one thread.
bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

std::size_t Log::Count(std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    std::size_t n = 0;
    for (const LogEntry& e : State().ring)
        if (e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().ring.clear();
}

}  // namespace engine
