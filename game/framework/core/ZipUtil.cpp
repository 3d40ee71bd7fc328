/*
 * Packs text into a length prefix plus one bzip2 stream, unpacks it again, and reads whole texts
 * from files or URLs. The static functions do their work within one call, while the coroutines
 * handle the same format chunk by chunk and give up the frame in between. Writers go through
 * CheckLength before LengthPrefix, and readers go through ReadLength before they allocate.
 * Compressed output is gathered in memory and reaches the disk in a single write, so a failed
 * compression leaves the target file untouched.
 */
#include "game/framework/core/ZipUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Bzip2InputStream.h"
#include "engine/io/Bzip2OutputStream.h"
#include "engine/net/WebRequest.h"

#include <fmt/format.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

using engine::io::Bzip2InputStream;
using engine::io::Bzip2OutputStream;

// Shifts the low byte out first, whatever the machine's own byte order: 1000 (0x3E8) becomes E8 03
// 00 00.
std::string LengthPrefix(std::int32_t length) {
    const auto u = static_cast<std::uint32_t>(length);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return out;
}

// The length prefix, or nothing (logged) when it cannot be trusted with an allocation.
std::optional<std::int32_t> ReadLength(std::string_view data, std::string_view operation) {
    if (data.size() < 4) {
        engine::Log::Error(fmt::format("{}: {} bytes is too short for a length prefix", operation, data.size()));
        return std::nullopt;
    }
    std::uint32_t u = 0;
    // The step through unsigned char matters where char is signed: a byte of 0xE8 would otherwise
    // widen to 0xFFFFFFE8 and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    const auto n = static_cast<std::int32_t>(u);
    // The prefix is read as signed, so FF FF FF FF arrives here as -1 and is refused. Zero is
    // allowed and leads to an empty text.
    if (n < 0 || n > ZipUtil::kMaxLength) {
        engine::Log::Error(fmt::format("{}: length prefix {} refused (0 to {} allowed)", operation, n, ZipUtil::kMaxLength));
        return std::nullopt;
    }
    return n;
}

// Has to run before the size is narrowed to std::int32_t, where a larger value would wrap and
// write a wrong prefix.
bool CheckLength(std::size_t size, std::string_view operation) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        engine::Log::Error(fmt::format("{}: {} bytes do not fit the length prefix", operation, size));
        return false;
    }
    return true;
}

// A stream that ended properly but holds less than its prefix promised is a warning; any other
// status is an error, logged with the stream's own text.
void LogStreamFailure(const Bzip2InputStream& in, std::string_view operation, std::size_t got, std::size_t wanted) {
    if (in.status() == Bzip2InputStream::Status::End)
        engine::Log::Warning(fmt::format("{}: stream holds {} of {} bytes; the rest stays zero", operation, got, wanted));
    else
        engine::Log::Error(fmt::format("{}: {} after {} of {} bytes", operation, in.Error(), got, wanted));
}

}  // namespace

// Instance() marks only the holder it creates itself, so an instance placed in a scene needs this
// call to survive a scene switch.
void ZipUtil::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void ZipUtil::CompressBytesToFile(std::string_view data, const std::string& fileName, int blockSize) {
    if (!CheckLength(data.size(), "CompressBytesToFile")) return;
    Bzip2OutputStream out(blockSize);
    if (!out.Write(data) || !out.Finish()) {
        engine::Log::Error(fmt::format("CompressBytesToFile: {}", out.Error()));
        return;
    }
    // The prefix carries the uncompressed size, which lets the reader allocate its buffer once.
    engine::io::WriteFileAtomic(fileName, LengthPrefix(static_cast<std::int32_t>(data.size())) + out.Output());
}

// The arguments are taken by value because the coroutine outlives the caller's statement: the view
// below points into its own copy of `data` on every later frame.
engine::Routine ZipUtil::CoCompressFile(std::string data, std::string fileName) {
    if (!CheckLength(data.size(), "CoCompressFile")) co_return;
    const std::size_t length = data.size();
    std::string buffer;
    buffer.reserve(length + 64);
    buffer = LengthPrefix(static_cast<std::int32_t>(length));
    auto out = std::make_unique<Bzip2OutputStream>(kFrameCompressBlockSize);
    const std::string_view view(data);
    // Full chunks only: 2,500 bytes give two rounds and two frames of waiting. Less than one chunk
    // gives no round, so the routine then never suspends.
    for (std::size_t i = 0; i < length / kCompressChunk; ++i) {
        if (!out->Write(view.substr(i * kCompressChunk, kCompressChunk))) {
            engine::Log::Error(fmt::format("CoCompressFile: {}", out->Error()));
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // The tail after the full chunks: for 2,500 bytes, 452 from offset 2,048. With an exact
    // multiple the view is empty and only Finish does work.
    const std::size_t done = (length / kCompressChunk) * kCompressChunk;
    if (!out->Write(view.substr(done)) || !out->Finish()) {
        engine::Log::Error(fmt::format("CoCompressFile: {}", out->Error()));
        co_return;
    }
    buffer += out->Output();
    out.reset();
    engine::io::WriteFileAtomic(fileName, buffer);
}

std::string ZipUtil::DecompressBytesFromFile(const std::string& zipFileName) {
    auto bytes = engine::io::ReadFile(zipFileName);
    if (!bytes) {
        engine::Log::Error("File not found : " + zipFileName);
        return {};
    }
    return DecompressBytes(*bytes);
}

std::string ZipUtil::DecompressBytes(std::string_view data) {
    const auto n = ReadLength(data, "DecompressBytes");
    if (!n) return {};
    // Filled with zeros up front, since a short stream leaves its end unwritten.
    std::string out(static_cast<std::size_t>(*n), '\0');
    Bzip2InputStream in(data.substr(4));
    const std::size_t got = in.Read(out.data(), out.size());
    if (got < out.size()) LogStreamFailure(in, "DecompressBytes", got, out.size());
    return out;
}

void ZipUtil::AsyncLoadFileData(std::string data, TextCallback onComplete) {
    StartCoroutine(CoDecompressBytes(std::move(data), std::move(onComplete)), "CoDecompressBytes");
}

engine::Routine ZipUtil::CoDecompressBytes(std::string data, TextCallback onComplete) {
    engine::Log::Info(fmt::format("DecompressBytesFromFile start : {}", engine::Time::realtimeSinceStartup));
    // A refused prefix ends the routine without calling `onComplete`, so a caller must not wait
    // for it unconditionally.
    const auto n = ReadLength(data, "CoDecompressBytes");
    if (!n) co_return;
    const std::size_t length = static_cast<std::size_t>(*n);
    std::string buffer(length, '\0');
    auto in = std::make_unique<Bzip2InputStream>(std::string_view(data).substr(4));
    std::size_t got = 0;
    bool shortLogged = false;
    // A stream that ended early is logged once and the rest stays zero; a cut-off or damaged one ends here.
    auto check = [&](std::size_t expected) {
        // `expected` is the running total so far. With a prefix of 200,000 and a stream of 100,000
        // bytes, the first check passes at 65,536, the second finds 100,000 below 131,072 and
        // logs, and the later ones stay silent.
        if (got >= expected || shortLogged) return in->Good();
        LogStreamFailure(*in, "CoDecompressBytes", got, length);
        shortLogged = true;
        return in->Good();
    };
    for (std::size_t i = 0; i < length / kDecompressChunk; ++i) {
        got += in->Read(buffer.data() + i * kDecompressChunk, kDecompressChunk);
        if (!check((i + 1) * kDecompressChunk)) co_return;
        co_await engine::NextFrame{};
    }
    // For a prefix of 200,000, three chunks cover 196,608 bytes and this last read asks for 3,392.
    const std::size_t done = (length / kDecompressChunk) * kDecompressChunk;
    got += in->Read(buffer.data() + done, length - done);
    if (!check(length)) co_return;
    in.reset();
    // The callback gets a reference to a buffer that dies with this routine; it has to copy what
    // it wants to keep.
    if (onComplete) onComplete(buffer);
    engine::Log::Info(fmt::format("DecompressBytesFromFile end : {}", engine::Time::realtimeSinceStartup));
}

void ZipUtil::DownloadDataFromPath(std::string filePath, TextCallback callback) {
    StartCoroutine(LoadStreamingAsset(std::move(filePath), std::move(callback)), "LoadStreamingAsset");
}

engine::Routine ZipUtil::LoadStreamingAsset(std::string filePath, TextCallback callback) {
    if (engine::net::WebRequest::IsUrl(filePath)) {
        // Shared with the reply callback, so a reply that arrives after this routine is gone still
        // writes to live memory.
        auto result = std::make_shared<std::optional<engine::net::WebRequest::Result>>();
        engine::net::WebRequest::Get(filePath, [result](const engine::net::WebRequest::Result& r) { *result = r; });
        co_await engine::WaitUntil([r = result.get()] { return r->has_value(); });
        const auto& r = **result;
        if (!r.ok) {
            engine::Log::Error(r.error);
            // The callback runs on failure too, so that its caller is not left waiting; from the
            // argument alone a failure looks like an empty text.
            if (callback) callback("");
        } else if (callback) {
            callback(r.text);
        }
        co_return;
    }
    // With the error code, a failed query gives false instead of throwing. A folder is no regular
    // file either and is logged as not found.
    std::error_code ec;
    std::optional<std::string> text;
    const bool exists = std::filesystem::is_regular_file(filePath, ec);
    if (exists) text = engine::io::ReadFile(filePath);
    if (!text) {
        engine::Log::Error((exists ? "File could not be read : " : "File not found : ") + filePath);
        if (callback) callback("");
        co_return;
    }
    if (callback) callback(*text);
}
