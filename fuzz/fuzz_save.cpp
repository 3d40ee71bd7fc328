// The save reader as start-up uses it: the plain text, or (first byte odd) the compressed form.
#include "fuzz/FuzzQuiet.h"
#include "game/player/DataManager.h"
#include "game/framework/core/ZipUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = FuzzQuiet();
    (void)quiet;
    if (size == 0) return 0;
    const bool compressed = (data[0] & 1) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string text = compressed ? ZipUtil::DecompressBytes(rest) : std::string(rest);
    std::string why;
    if (auto record = DataManager::ReadSaveText(text, &why)) {
        // What was read must write and read back.
        const std::string again = record->ToJsonText();
        if (!::UserData::FromJsonText(again)) __builtin_trap();
    }
    return 0;
}
