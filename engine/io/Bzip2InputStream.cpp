/*
 * Unpacks a bzip2 buffer through libbz2, a piece per call. The library state exists exactly as
 * long as the status is Ok: whatever ends the stream also frees it, so Read may use it without a
 * test of its own. `_input` is the part of the buffer not yet handed to the library, which keeps
 * its own pointer into the same memory.
 */
#include "engine/io/Bzip2InputStream.h"

#include <bzlib.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace engine::io {

// Defined here, which keeps bzlib.h out of the header.
struct Bzip2InputStream::Stream {
    bz_stream bz{};
};

Bzip2InputStream::Bzip2InputStream(std::string_view compressed) : _input(compressed) {
    _stream = std::make_unique<Stream>();
    int rc = BZ2_bzDecompressInit(&_stream->bz, 0, 0);
    if (rc != BZ_OK) {
        _stream.reset();
        _status = Status::Corrupt;
        _code = rc;
    }
}

Bzip2InputStream::~Bzip2InputStream() { Close(); }

void Bzip2InputStream::Close() {
    if (_stream) {
        BZ2_bzDecompressEnd(&_stream->bz);
        _stream.reset();
    }
}

std::size_t Bzip2InputStream::Read(char* dest, std::size_t count) {
    std::size_t produced = 0;
    while (_status == Status::Ok && produced < count) {
        bz_stream& bz = _stream->bz;
        // Refill from the buffer (avail_in is 32-bit).
        if (bz.avail_in == 0 && !_input.empty()) {
            // A buffer of 5,000,000,000 bytes goes in as slices of 2,147,483,647, 2,147,483,647
            // and 705,032,706 bytes.
            const std::size_t slice = std::min<std::size_t>(_input.size(), UINT_MAX / 2);
            bz.next_in = const_cast<char*>(_input.data());
            bz.avail_in = static_cast<unsigned>(slice);
            _input.remove_prefix(slice);
        }
        const std::size_t want = std::min<std::size_t>(count - produced, UINT_MAX / 2);
        bz.next_out = dest + produced;
        bz.avail_out = static_cast<unsigned>(want);
        const unsigned inBefore = bz.avail_in;
        int rc = BZ2_bzDecompress(&bz);
        const std::size_t got = want - bz.avail_out;
        produced += got;
        // Bytes after the end marker are not read, and output already produced by this call still
        // counts.
        if (rc == BZ_STREAM_END) {
            _status = Status::End;
            Close();
        } else if (rc != BZ_OK) {
            _status = Status::Corrupt;
            _code = rc;
            Close();
        } else if (got == 0 && bz.avail_in == inBefore) {
            // The library keeps answering OK without progress: with no input left the stream was cut
            // short; with input left it is stuck on bad data. Either way, stop instead of spinning.
            _status = bz.avail_in == 0 && _input.empty() ? Status::Truncated : Status::Corrupt;
            Close();
        }
    }
    return produced;
}

std::string Bzip2InputStream::Error() const {
    switch (_status) {
        case Status::Truncated: return "bzip2 stream ends before its end marker";
        case Status::Corrupt: return fmt::format("bzip2 stream is damaged ({})", _code);
        default: return {};
    }
}

std::optional<std::string> Bzip2Decompress(std::string_view compressed, std::size_t maxSize) {
    Bzip2InputStream in(compressed);
    std::string out;
    char chunk[64 * 1024];
    while (in.status() == Bzip2InputStream::Status::Ok) {
        std::size_t n = in.Read(chunk, sizeof chunk);
        // Tested before the append, so `out` does not pass maxSize; exactly maxSize bytes are
        // accepted. The last Read may bring bytes along with End, so they are added before the
        // status is looked at again.
        if (out.size() + n > maxSize) return std::nullopt;
        out.append(chunk, n);
    }
    if (in.status() != Bzip2InputStream::Status::End) return std::nullopt;
    return out;
}

}  // namespace engine::io
