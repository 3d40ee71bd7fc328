// Moving a save in: the first byte picks the way. 0: a pasted code as raw text; 1: the bytes as the bzip2
// stream of a code (base64 and prefix added); 2: the bytes as a save's text through the whole chain (packed,
// encoded, decoded, read); 3: the bytes as an export file, imported by name; 4: the bytes as an export name.
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Base64.h"
#include "engine/io/Bzip2OutputStream.h"
#include "fuzz/FuzzQuiet.h"
#include "game/player/SaveTransfer.h"
#include "game/player/UserData.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::filesystem::path DataFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("brannoch_fuzz_transfer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Paths::SetPersistentDataPath(path);
        return path;
    }();
    return folder;
}

// What a code gives must come out of its own code again.
void CheckDecoded(std::string_view code) {
    std::string why;
    if (auto record = SaveTransfer::DecodeCode(code, &why)) {
        if (!SaveTransfer::DecodeCode(SaveTransfer::EncodeCode(*record), &why)) __builtin_trap();
    }
}

std::string Code(std::string_view packed) {
    return std::string(SaveTransfer::CodePrefix) + engine::io::Base64Encode(packed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = FuzzQuiet();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0: CheckDecoded(rest); break;
        case 1: CheckDecoded(Code(rest)); break;
        case 2: CheckDecoded(Code(engine::io::Bzip2Compress(rest))); break;
        case 3: {
            const auto folder = DataFolder();
            engine::io::WriteFileReplacing(folder / "fuzz.brannoch", rest);
            // No game is running: a good file reads and then is refused as "not ready", a bad one earlier.
            if (SaveTransfer::Import("fuzz").ok) __builtin_trap();
            break;
        }
        default: {
            const auto folder = DataFolder();
            // A name that passes must name a file directly in the data folder.
            if (SaveTransfer::CheckName(rest).empty()) {
                const auto path = SaveTransfer::ExportPath(rest);
                if (!path || path->parent_path() != folder) __builtin_trap();
            }
            break;
        }
    }
    return 0;
}
