// A login reply body from the server, and a server error body.
#include "fuzz/FuzzQuiet.h"
#include "game/framework/network/NetErrorMessage.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/Net_Login_Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace TrellFramework::Network;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = FuzzQuiet();
    (void)quiet;
    // The whole input is the body, with no selector byte, so an empty body is tried too.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    Net_Login_Result result;
    if (NetJson::FromJson(text, result, error)) (void)NetJson::ToJson(result);
    // The same text is read as an error body whether or not it passed as a login result.
    NetErrorMessage body;
    (void)NetJson::FromJson(text, body, error);
    return 0;
}
