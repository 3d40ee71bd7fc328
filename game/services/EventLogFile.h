#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// An append-only file of one JSON text per line in the persistent-data folder, where the desktop SDK
/// stand-ins put what a real SDK would send.
class EventLogFile final {
public:
    explicit EventLogFile(std::string fileName) : _fileName(std::move(fileName)) {}

    /// Once the file reaches this size it becomes "<name>.1" (replacing the older one) and a new file
    /// starts: the events of a long run take at most twice this much room.
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    /// Appends one line (a newline is added). False, with an error in the log the first time, when the
    /// file cannot be written; the game goes on without it.
    bool AppendLine(std::string_view line);
    /// The file's path now (the persistent-data folder can be moved, by tests).
    std::filesystem::path Path() const;
    /// The current UTC time as ISO 8601 with milliseconds ("2026-12-23T01:40:00.123Z").
    static std::string NowText();

private:
    std::string _fileName;
    bool _reportedFailure = false;
};
