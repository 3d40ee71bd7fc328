#include "game/framework/network/Net_Login_Result.h"

#include <fmt/format.h>

std::string Net_Login_Result::ToString() const {
    // C#-style booleans, as the server's logs read them.
    return fmt::format("result:{}, msgIdx:{}, qv_uid:{}, fb_", result ? "True" : "False", messageIdx, 0);
}
