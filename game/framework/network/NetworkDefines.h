#pragma once

#include <string>
#include <string_view>

namespace TrellFramework::Network {

/// The protocol's constants.
struct NetworkDefines final {
    static constexpr int NET_StartIndex = 15234;  ///< the first must-send message gets 15235
    static constexpr int NET_DefaultRetryCount = 0;
    static constexpr int NET_CONTINUS_FAIL_COUNT_MAX = 3;
    static constexpr int NET_DEFAULT_CONNECTION_TIMEOUT = 5;  ///< seconds
    static constexpr int NET_DEFAULT_TIMEOUT = 5;             ///< seconds
    static constexpr std::string_view NET_MUST_SEND_MESSAGES_FILE = "MustSendMessages.dat";
    static constexpr std::string_view NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE = "MustSendMessagesType.dat";

    /// The game server's base URL (scheme and host, no trailing slash), a setting of the build;
    /// empty when none is configured.
    static std::string NET_SERVER_ADDR();
};

}  // namespace TrellFramework::Network
