#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TrellFramework {

/// Plain text files in the persistent-data folder, and time-stamped debug-log files with size-based
/// rotation and age-based clean-up. File-system errors are not caught here: they reach the caller.
class Filelogger final {
public:
    enum class FileMode { Append, Create };

    static inline std::string LogFileName = "error.txt";
    static inline std::string DebugLogFileName = "DebugLog.txt";
    static inline long long MaxFileSize = 20480000;

    /// `fileID`, or while that is empty the stored setting "saveUserID" (empty when absent).
    static std::string FileID();
    static void SetFileID(std::string id) { fileID = std::move(id); }

    static void InitFileLog();
    static std::string PathForTempLogFile(const std::string& filename);
    static std::string PathForDocumentsFile(const std::string& filename);
    static void DeleteOldFiles(const std::string& path, int daysBefore);
    static std::vector<std::string> GetLogFiles(const std::string& path, int daysBefore);
    static void FileLog(const std::string& logmsg, const std::string& fileName);
    static void ErrorLog(const std::string& logmsg) { FileLog(logmsg, LogFileName); }
    static void FileLogToDocument(const std::string& logmsg, const std::string& fileName, FileMode mode);
    static void SaveFileToDocument(const std::string& txt, const std::string& fileName, FileMode mode);
    static std::string LoadFileFromDocument(const std::string& fileName);

    /// Back to the start values (a new run, tests).
    static void Reset();

private:
    static std::filesystem::path DebugLogFolder();
    static std::filesystem::path DocumentLogFolder();
    static void AppendLine(const std::filesystem::path& folder, const std::string& fileName, const std::string& logmsg,
                           FileMode mode);

    static inline std::string fileID;
    static inline int maxFileCounter = 0;
};

}  // namespace TrellFramework
