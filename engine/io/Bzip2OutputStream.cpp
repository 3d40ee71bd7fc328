/*
 * Compresses data into a string that grows with the library's output. Write and Finish set up the
 * input and let Run call the library until that step is complete. Failure and finishing both free
 * the library state for good, after which further calls return false.
 */
#include "engine/io/Bzip2OutputStream.h"

#include <bzlib.h>
#include <fmt/format.h>

#include <climits>

namespace engine::io {

struct Bzip2OutputStream::Stream {
    bz_stream bz{};
};

namespace {
constexpr std::size_t kOutChunk = 64 * 1024;
}

Bzip2OutputStream::Bzip2OutputStream(int blockSize) {
    if (blockSize < 1 || blockSize > 9) {
        _failed = true;
        _error = fmt::format("block size {} is outside 1..9", blockSize);
        return;
    }
    _stream = std::make_unique<Stream>();
    int rc = BZ2_bzCompressInit(&_stream->bz, blockSize, 0, 0);
    if (rc != BZ_OK) {
        _stream.reset();
        _failed = true;
        _error = fmt::format("BZ2_bzCompressInit failed ({})", rc);
    }
}

Bzip2OutputStream::~Bzip2OutputStream() { Close(); }

void Bzip2OutputStream::Close() {
    if (_stream) {
        BZ2_bzCompressEnd(&_stream->bz);
        _stream.reset();
    }
}

// Needs a live `_stream`. For BZ_RUN the work ends when the input is taken, though the library may
// still hold bytes back; for BZ_FINISH it goes on until the trailer is out.
bool Bzip2OutputStream::Run(int action) {
    bz_stream& bz = _stream->bz;
    const int done = action == BZ_RUN ? BZ_RUN_OK : BZ_STREAM_END;
    for (;;) {
        const std::size_t before = _output.size();
        _output.resize(before + kOutChunk);
        // The resize may have moved the string's memory, so the pointer is set anew in each round.
        bz.next_out = _output.data() + before;
        bz.avail_out = static_cast<unsigned>(kOutChunk);
        int rc = BZ2_bzCompress(&bz, action);
        // Cut back to what was written: with 40,000 of the 65,536 bytes unused, 25,536 stay.
        _output.resize(before + (kOutChunk - bz.avail_out));
        if (rc < 0) {
            _failed = true;
            _error = fmt::format("BZ2_bzCompress failed ({})", rc);
            Close();
            return false;
        }
        if (action == BZ_RUN ? bz.avail_in == 0 : rc == done) return true;
    }
}

// Empty input returns true without calling the library.
bool Bzip2OutputStream::Write(std::string_view data) {
    if (_failed || _finished || !_stream) return false;
    while (!data.empty()) {
        // avail_in is 32-bit: feed huge inputs in slices.
        const std::size_t slice = std::min<std::size_t>(data.size(), UINT_MAX / 2);
        _stream->bz.next_in = const_cast<char*>(data.data());
        _stream->bz.avail_in = static_cast<unsigned>(slice);
        if (!Run(BZ_RUN)) return false;
        data.remove_prefix(slice);
    }
    return true;
}

bool Bzip2OutputStream::Finish() {
    if (_failed || _finished || !_stream) return false;
    _stream->bz.next_in = nullptr;
    _stream->bz.avail_in = 0;
    bool ok = Run(BZ_FINISH);
    Close();
    _finished = ok;
    return ok;
}

std::string Bzip2Compress(std::string_view data, int blockSize) {
    Bzip2OutputStream out(blockSize);
    // A block size out of range shows up here too, as Write then returns false.
    if (!out.Write(data) || !out.Finish()) return {};
    return out.TakeOutput();
}

}  // namespace engine::io
