#pragma once

#include "game/framework/network/NetErrorMessage.h"
#include "game/framework/network/NetMessage.h"

#include <functional>
#include <optional>
#include <string>

namespace TrellFramework::Network {

/// A message being sent: the request body plus its bookkeeping (callbacks, retry state), which
/// stays in memory.
class NetEvent : public NetMessage {
public:
    using SuccessCallback = std::function<void(const std::string& responseText)>;
    using FailedCallback = std::function<void()>;

    NetEvent(bool isMustSend, Enum_NetMessageType messageType, std::string suffixUri, SuccessCallback onSuccess,
             FailedCallback onFailed);

    bool isMustSend = false;
    SuccessCallback onSuccess;
    FailedCallback onFailed;
    bool isFromFailedCache = false;  ///< on the wire: the message sits in (or came from) the must-send cache
    int retryCount = 0;
    std::optional<NetErrorMessage> errorMessage;  ///< the server's error body of the last failure

    /// A must-send message cannot be cancelled (false); any other one forgets its callbacks (true).
    bool CancelCalling();
    /// The one way into the must-send cache: true once for a must-send message, which then drops its
    /// callbacks and is marked as from the cache.
    bool IfNeedSetAsMustSend();

    /// The class name without namespace, as the type file stores it ("Net_Login").
    virtual std::string ClassName() const { return "NetEvent"; }

    void VisitWire(WireFields& fields) override;
};

}  // namespace TrellFramework::Network
