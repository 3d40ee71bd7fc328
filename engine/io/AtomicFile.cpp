#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::io {
namespace {

std::function<void()>& WriteListener() {
    static std::function<void()> listener;
    return listener;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken: of 10,000 bytes
// with 4,096 written, 5,904 are left. A call interrupted by a signal is retried; another error
// returns with errno still set for the caller's log.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// outlast a power cut. A bare file name has an empty parent, hence ".". Failure is ignored, as the
// file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The bytes in a fresh temporary file beside `path`, flushed to disk unless `flush` is false; empty on
// failure (logged).
std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view bytes, bool flush,
                                     int* failure) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    const auto folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    auto temp = path;
    temp += fmt::format(".tmp{}-{}", ::getpid(), counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (failure) *failure = errno;
        Log::Error(fmt::format("WriteFileAtomic: cannot create {}: {}", temp.string(), std::strerror(errno)));
        return {};
    }
    bool ok = WriteAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok) return temp;
    if (failure) *failure = savedErrno;
    ::unlink(temp.c_str());
    Log::Error(fmt::format("WriteFileAtomic: cannot write {}: {}", path.string(), std::strerror(savedErrno)));
    return {};
}

bool Commit(const std::filesystem::path& temp, const std::filesystem::path& path, bool flush, int* failure) {
    if (::rename(temp.c_str(), path.c_str()) == 0) {
        if (flush) SyncFolder(path.parent_path());
        if (WriteListener()) WriteListener()();
        return true;
    }
    const int savedErrno = errno;
    if (failure) *failure = savedErrno;
    ::unlink(temp.c_str());
    Log::Error(fmt::format("WriteFileAtomic: cannot write {}: {}", path.string(), std::strerror(savedErrno)));
    return false;
}

// `path` becomes `backup` while `path` itself stays in place: a second name for the same bytes, renamed
// over the old backup in one step.
bool LinkAsBackup(const std::filesystem::path& path, const std::filesystem::path& backup) {
    static std::atomic<unsigned> counter{0};
    auto link = backup;
    link += fmt::format(".tmp{}-{}", ::getpid(), counter++);
    if (::link(path.c_str(), link.c_str()) == 0) {
        const bool renamed = ::rename(link.c_str(), backup.c_str()) == 0;
        // A rename between two names of one file (a write cut short left the backup a link of the save) does
        // nothing and succeeds: the temporary name would stay.
        ::unlink(link.c_str());
        return renamed;
    }
    if (errno == ENOENT) return true;  // nothing to keep yet
    // A file system without hard links: copy the bytes as they are.
    auto bytes = ReadFile(path);
    return bytes && WriteFileAtomic(backup, *bytes);
}

// "<name>.tmp<pid>-<n>", as WriteFileAtomic names them; the pid, or -1 for any other name.
long TemporaryFileOwner(const std::string& name) {
    // For "save.dat.tmp4321-7" the last ".tmp" is at 8, the rest is "4321-7" with its dash at 4,
    // and the result is 4321. A second dash, an empty number or a name that starts with ".tmp"
    // gives -1.
    const auto at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return -1;
    const std::string_view rest = std::string_view(name).substr(at + 4);
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return -1;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return -1;
    long pid = 0;
    for (char c : rest.substr(0, dash)) pid = pid * 10 + (c - '0');
    return pid;
}

}  // namespace

void SetWriteListener(std::function<void()> listener) { WriteListener() = std::move(listener); }

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, int* failure) {
    const auto temp = WriteTemporary(path, bytes, true, failure);
    return !temp.empty() && Commit(temp, path, true, failure);
}

bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    const auto temp = WriteTemporary(path, bytes, false, nullptr);
    return !temp.empty() && Commit(temp, path, false, nullptr);
}

bool WriteFileAtomicKeepingBackup(const std::filesystem::path& path, std::string_view bytes,
                                  const std::filesystem::path& backup, bool keepBackup, int* failure) {
    const auto temp = WriteTemporary(path, bytes, true, failure);
    if (temp.empty()) return false;
    if (keepBackup && !LinkAsBackup(path, backup))
        Log::Error(fmt::format("WriteFileAtomic: could not keep {} as the backup", path.filename().string()));
    return Commit(temp, path, true, failure);
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                     static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_ctim.tv_sec),
                     static_cast<long long>(st.st_ctim.tv_nsec)};
}

int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const long owner = TemporaryFileOwner(entry.path().filename().string());
        // A write of this process may be under way; any other owner is gone or not ours to wait for.
        if (owner < 0 || owner == static_cast<long>(::getpid()) || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // read() on the descriptor: a stream over a failing read (EIO, a folder) would throw instead.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine::io
