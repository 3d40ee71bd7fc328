#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

/// Writes the whole file or nothing: a temporary file in the same folder, flushed to disk, then renamed
/// over the old one, so a crash never leaves a torn file. Creates the folder. Returns false (and logs)
/// on failure, leaving any old file untouched; `failure`, when given, then gets the errno of the step that
/// failed (ENOSPC for a full disk, EROFS or EACCES for a folder that cannot be written).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, int* failure = nullptr);
/// Called after each file these functions wrote (the browser build then copies its files to the page's
/// storage, which keeps nothing by itself). Empty: none.
void SetWriteListener(std::function<void()> listener);

/// As WriteFileAtomic, but not flushed to disk: a crash of the program still leaves the old bytes or the new
/// ones, a crash of the machine may lose the write. For files rebuilt anyway (schedules, caches), where a
/// flush would hold the caller up for as long as the disk is busy.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

/// As WriteFileAtomic, and the file it replaces becomes `backup` by a rename (never read or copied), so at
/// every moment `path` holds the old bytes or the new ones and `backup` an older good file. With
/// `keepBackup` false the backup is left as it is. Without hard links the old file is copied instead.
bool WriteFileAtomicKeepingBackup(const std::filesystem::path& path, std::string_view bytes,
                                  const std::filesystem::path& backup, bool keepBackup = true,
                                  int* failure = nullptr);

/// What tells one version of a file from another without reading it: device, inode, size, change time.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
/// The stamp of the file now at `path`, or nothing when it is missing.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

/// Removes the temporary files that writes cut short (by a crash or a kill) left in `folder`, except those
/// of this process; returns how many went.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

/// The whole file's bytes, or nothing when it is missing or unreadable (a read error, a folder); never throws.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine::io
