#pragma once

#include <string_view>

namespace engine::net {

/// Where a request stands. The numbers are part of the contract: game code logs and compares them.
enum class RequestState : int {
    Initial = 0,             ///< made, not sent
    Queued = 1,              ///< handed to the client, waiting for the transfer thread
    Processing = 2,          ///< on the wire
    Finished = 3,            ///< a response arrived (any status code)
    Error = 4,               ///< the transfer failed (refused, TLS, protocol, …)
    Aborted = 5,             ///< cancelled by the caller or by the client's shutdown
    ConnectionTimedOut = 6,  ///< no connection within the connection time-out
    TimedOut = 7,            ///< connected, but not finished within the whole-request time-out
};

/// The state's name as written in log lines ("Finished", "ConnectionTimedOut"); "Unknown" outside the list.
std::string_view RequestStateName(RequestState state);

}  // namespace engine::net
