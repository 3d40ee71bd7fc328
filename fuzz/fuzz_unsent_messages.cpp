// The two unsent-message files as the network core restores them: the type list, a zero byte, the messages.
#include "fuzz/FuzzQuiet.h"
#include "game/framework/network/MustSendQueueData.h"
#include "game/framework/network/NetworkCore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace TrellFramework::Network;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = FuzzQuiet();
    (void)quiet;
    std::string_view all(reinterpret_cast<const char*>(data), size);
    // Only the first zero byte separates the parts; later ones stay in the messages.
    const auto cut = all.find('\0');
    const std::string_view types = all.substr(0, cut);
    // Without a separator the whole input is the type list. The explicit check matters because
    // npos + 1 wraps to 0 and would pass the whole input as messages too.
    const std::string_view bodies = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
    MustSendMap map = MustSendQueueData::ToDic(bodies, types);
    // Each restored entry must hold a message whose own index equals its key.
    for (const auto& [idx, ev] : map) {
        if (!ev || ev->messageIdx != idx) __builtin_trap();
        (void)NetworkCore::WhyNeverSent(*ev);
    }
    std::vector<std::string> names;
    (void)MustSendQueueData::GetJSonString(map, names);
    return 0;
}
