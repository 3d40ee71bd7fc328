#pragma once

#include "engine/core/Routine.h"
#include "game/framework/core/Singleton.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// The file-access service for data files: reads whole texts from plain or URL-style paths, and packs
/// byte buffers in a length-prefixed bzip2 format, at once or a little per frame so that large buffers
/// do not stall the screen. Byte buffers are std::string.
///
/// Format: a little-endian signed 32-bit length of the data, then one bzip2 stream holding it.
class ZipUtil final : public TrellFramework::Singleton<ZipUtil> {
public:
    using TextCallback = std::function<void(const std::string&)>;

    /// Survives scene changes.
    void Awake() override;

    /// Writes `data` in the compressed format as the whole file, replacing it (block size 1..9).
    /// Nothing is written on failure (logged).
    static void CompressBytesToFile(std::string_view data, const std::string& fileName, int blockSize = 1);
    /// The same format with block size 9, fed to the compressor 1,024 bytes per frame; the file is
    /// written once the stream is finished.
    engine::Routine CoCompressFile(std::string data, std::string fileName);

    /// DecompressBytes of the whole file ("" when it cannot be read).
    static std::string DecompressBytesFromFile(const std::string& zipFileName);
    /// The length prefix's worth of bytes from the stream that follows. A stream that holds fewer bytes
    /// leaves the rest zero; a cut-off or damaged stream is logged and leaves the unread rest zero. A
    /// length below zero or above kMaxLength, or a buffer shorter than the prefix, is refused with a
    /// log line and gives "".
    static std::string DecompressBytes(std::string_view data);

    /// Starts CoDecompressBytes on this component.
    void AsyncLoadFileData(std::string data, TextCallback onComplete);
    /// Unpacks 65,536 bytes per frame and hands the text to `onComplete`. Bad input ends the routine
    /// with a log line, without completing.
    engine::Routine CoDecompressBytes(std::string data, TextCallback onComplete);

    /// Starts LoadStreamingAsset on this component.
    void DownloadDataFromPath(std::string filePath, TextCallback callback);
    /// A path with "://" is read through the URL reader and completes on a later frame; a plain path
    /// completes within the call. Failures hand over "".
    engine::Routine LoadStreamingAsset(std::string filePath, TextCallback callback);

    static constexpr int kCompressChunk = 1024;
    static constexpr int kDecompressChunk = 65536;
    static constexpr int kFrameCompressBlockSize = 9;
    /// Lengths above this are refused rather than allocated: no data file of the game comes near it.
    static constexpr std::int32_t kMaxLength = 256 * 1024 * 1024;
};
