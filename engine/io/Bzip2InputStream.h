#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

/// A bzip2 decompressor over a buffer in memory, read in pieces. It never reads past the buffer and
/// never spins: a stream cut short reports Truncated instead of waiting for input that cannot come.
class Bzip2InputStream final {
public:
    enum class Status {
        Ok,         ///< more output may follow
        End,        ///< the stream's end marker was read
        Truncated,  ///< the input ran out before the end marker
        Corrupt,    ///< not a bzip2 stream, or damaged
    };

    /// The buffer must outlive the stream.
    explicit Bzip2InputStream(std::string_view compressed);
    ~Bzip2InputStream();
    Bzip2InputStream(const Bzip2InputStream&) = delete;
    Bzip2InputStream& operator=(const Bzip2InputStream&) = delete;

    /// Reads up to `count` bytes into `dest`; fewer only when the status is no longer Ok.
    std::size_t Read(char* dest, std::size_t count);

    Status status() const { return _status; }
    bool Good() const { return _status == Status::Ok || _status == Status::End; }
    /// A short description of a Truncated or Corrupt status.
    std::string Error() const;

private:
    void Close();

    struct Stream;
    std::unique_ptr<Stream> _stream;
    std::string_view _input;
    Status _status = Status::Ok;
    int _code = 0;
};

/// The whole stream's content; nothing when the stream is truncated or corrupt, or grows past maxSize.
std::optional<std::string> Bzip2Decompress(std::string_view compressed, std::size_t maxSize);

}  // namespace engine::io
