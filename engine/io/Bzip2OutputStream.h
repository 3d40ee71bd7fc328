#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::io {

/// A bzip2 compressor fed in pieces; the compressed bytes collect in memory. Feeding it in small pieces
/// gives the same bytes as one call, so callers may spread the work over frames.
class Bzip2OutputStream final {
public:
    /// blockSize 1..9: blocks of 100,000 bytes times this. Out of range leaves the stream failed.
    explicit Bzip2OutputStream(int blockSize = 9);
    ~Bzip2OutputStream();
    Bzip2OutputStream(const Bzip2OutputStream&) = delete;
    Bzip2OutputStream& operator=(const Bzip2OutputStream&) = delete;

    /// Compresses more input. False once the stream has failed or was finished.
    bool Write(std::string_view data);
    /// Ends the stream (writes the trailer). False on failure; the stream is closed either way.
    bool Finish();

    bool Failed() const { return _failed; }
    bool Finished() const { return _finished; }
    /// The compressed bytes so far (the whole stream once finished).
    const std::string& Output() const { return _output; }
    std::string TakeOutput() { return std::move(_output); }
    /// The library's description of the failure, empty when none.
    const std::string& Error() const { return _error; }

private:
    bool Run(int action);
    void Close();

    struct Stream;
    std::unique_ptr<Stream> _stream;
    std::string _output;
    std::string _error;
    bool _failed = false;
    bool _finished = false;
};

/// The whole input as one finished bzip2 stream; empty on failure (a real stream is never empty).
std::string Bzip2Compress(std::string_view data, int blockSize = 9);

}  // namespace engine::io
