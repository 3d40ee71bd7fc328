/*
 * Writes time-stamped lines to log files, and finds or deletes old logs by the time in their
 * names. Both logging calls end in AppendLine, which rotates a file that has grown too large
 * before opening it. InitFileLog gives the run its stamped file name and clears out old files;
 * GetLogFiles relies on the length of that name, so it must come later. Whole-text saves and loads
 * bypass all this and use the persistent-data folder directly.
 */
#include "game/framework/core/Filelogger.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace TrellFramework {
namespace fs = std::filesystem;
namespace {

// The buffer must hold the whole result: strftime returns 0 when it does not fit, which would give
// an empty string.
std::string FormatLocal(const char* pattern, engine::UtcClock::TimePoint when) {
    std::tm tm = engine::UtcClock::ToLocal(when);
    char buffer[64];
    std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &tm);
    return std::string(buffer, n);
}

// "yyyyMMdd HH:mm:ss.fff"
std::string LineStamp() {
    auto now = engine::UtcClock::Now();
    // The remainder is the part below one second, padded to three digits: 7 ms prints as ".007".
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{}.{:03}", FormatLocal("%Y%m%d %H:%M:%S", now), ms);
}

// The number "yyMMddHHmm" of a local time `daysBefore` days ago.
long long Threshold(int daysBefore) {
    // Steps back in blocks of 24 hours, so across a clock change the local time of day can shift.
    auto when = engine::UtcClock::Now() - std::chrono::hours(24) * daysBefore;
    // Ten digits with the year first, so comparing numbers compares times. The value can exceed a
    // 32-bit int, hence long long.
    return std::stoll(FormatLocal("%y%m%d%H%M", when));
}

// "yyMMdd_HH-mm" without the characters at 9 and 6; nothing when that is not a number.
std::optional<long long> Stamp(std::string_view twelve) {
    if (twelve.size() < 12) return std::nullopt;
    std::string digits(twelve.substr(0, 12));
    // Position 9 goes first, because erasing 6 would shift it. "240305_09-07" becomes
    // "2403050907".
    digits.erase(9, 1);
    digits.erase(6, 1);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is not a digit, so the end check refuses partly
    // numeric text.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

fs::path EnsureFolder(fs::path folder) {
    fs::create_directories(folder);  // throws on failure: callers hear of it
    return folder;
}

}  // namespace

std::string Filelogger::FileID() {
    if (!fileID.empty()) return fileID;
    return engine::Prefs::GetString("saveUserID", "");
}

fs::path Filelogger::DebugLogFolder() { return EnsureFolder(engine::Paths::TemporaryCachePath() / "Log"); }
fs::path Filelogger::DocumentLogFolder() { return EnsureFolder(engine::Paths::PersistentDataPath() / "Log"); }

void Filelogger::InitFileLog() {
    // This layout must match what Stamp cuts apart. It goes down to the minute, so two starts
    // within one minute share a file.
    DebugLogFileName = fmt::format("{}_DebugLog.txt", FormatLocal("%y%m%d_%H-%M", engine::UtcClock::Now()));
    engine::Log::Info(DebugLogFileName);
    DeleteOldFiles(DebugLogFolder().string(), 3);
}

std::string Filelogger::PathForTempLogFile(const std::string& filename) { return (DebugLogFolder() / filename).string(); }

std::string Filelogger::PathForDocumentsFile(const std::string& filename) {
    return (DocumentLogFolder() / filename).string();
}

void Filelogger::DeleteOldFiles(const std::string& path, int daysBefore) {
    const long long threshold = Threshold(daysBefore);
    // Collected first and removed after the walk, since it is unspecified whether a directory
    // iterator notices changes made while it runs.
    std::vector<fs::path> doomed;
    for (const auto& entry : fs::directory_iterator(path)) {
        const std::string name = entry.path().filename().string();
        // The marker may stand anywhere in the name, so rotated files ending in ".max0" are
        // cleaned up too.
        if (name.find("_DebugLog.txt") == std::string::npos) continue;
        auto stamp = Stamp(name);
        if (stamp && *stamp < threshold) doomed.push_back(entry.path());
    }
    for (const auto& file : doomed) {
        engine::Log::Info(fmt::format("Delete old file:{}", file.string()));
        fs::remove(file);
    }
}

std::vector<std::string> Filelogger::GetLogFiles(const std::string& path, int daysBefore) {
    const long long threshold = Threshold(daysBefore);
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path)) {
        const std::string file = entry.path().string();
        if (entry.path().filename().string().find("_DebugLog.txt") == std::string::npos) continue;
        engine::Log::Info(file);
        if (file.size() < DebugLogFileName.size()) continue;
        // Cuts the file name off the path by the length of the current log name, 25 characters
        // once InitFileLog has run. With the 12-character start value the cut holds no stamp and
        // nothing is found. Rotated names are longer, so their cut starts too late and they are
        // left out.
        auto stamp = Stamp(std::string_view(file).substr(file.size() - DebugLogFileName.size()));
        if (stamp && *stamp > threshold) {
            engine::Log::Info("     added : " + file);
            found.push_back(file);
        }
    }
    return found;
}

void Filelogger::AppendLine(const fs::path& folder, const std::string& fileName, const std::string& logmsg,
                            FileMode mode) {
    const fs::path file = folder / fileName;
    std::error_code ec;
    const auto size = fs::exists(file, ec) ? static_cast<long long>(fs::file_size(file)) : 0LL;
    // Checked before writing, so a file can pass the limit by its last line. The full file
    // "error.txt" is renamed "error.txt.max0"; the counter is shared, so the next rotation gets 1
    // whatever file it concerns.
    if (size > MaxFileSize) {
        fs::rename(file, folder / fmt::format("{}.max{}", fileName, maxFileCounter));
        ++maxFileCounter;
        mode = FileMode::Create;
    }
    std::ofstream out(file, mode == FileMode::Append ? std::ios::app : std::ios::trunc);
    if (!out) throw std::runtime_error(fmt::format("cannot open log file {}", file.string()));
    out << LineStamp() << ' ' << logmsg << '\n';
}

void Filelogger::FileLog(const std::string& logmsg, const std::string& fileName) {
    AppendLine(DebugLogFolder(), fileName, logmsg, FileMode::Append);
}

void Filelogger::FileLogToDocument(const std::string& logmsg, const std::string& fileName, FileMode mode) {
    AppendLine(DocumentLogFolder(), fileName, logmsg, mode);
}

// Replaces the whole file whatever the mode says, and writes beside the "Log" folder, not in it.
void Filelogger::SaveFileToDocument(const std::string& txt, const std::string& fileName, FileMode /*mode*/) {
    const fs::path file = engine::Paths::PersistentDataPath() / fileName;
    if (!engine::io::WriteFileAtomic(file, txt))
        throw std::runtime_error(fmt::format("cannot write {}", file.filename().string()));
}

std::string Filelogger::LoadFileFromDocument(const std::string& fileName) {
    // An unreadable file and an empty one both give an empty string.
    return engine::io::ReadFile(engine::Paths::PersistentDataPath() / fileName).value_or(std::string());
}

void Filelogger::Reset() {
    // These values repeat the initialisers in the header; change both together.
    LogFileName = "error.txt";
    DebugLogFileName = "DebugLog.txt";
    MaxFileSize = 20480000;
    fileID.clear();
    maxFileCounter = 0;
}

}  // namespace TrellFramework
