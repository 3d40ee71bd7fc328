#pragma once

#include <functional>
#include <string>

/// The game's message functions: build a message and send it through the network client.
class NetworkMessageFunctions final {
public:
    /// Sends a login; `onComplete` gets true for a readable login result, false on any failure. A reply
    /// the server marks as an error body drops the message without completing.
    static void Net_Login(std::function<void(bool)> onComplete);
    /// The device-authentication exchange: it has no content yet, sends nothing and never completes.
    static void Net_AuthDevice(std::function<void(const std::string&)> onComplete);

    /// Whether Net_AuthDevice does anything: the core only waits for it when it can complete.
    static constexpr bool kHasDeviceAuthExchange = false;

    NetworkMessageFunctions() = delete;
};
