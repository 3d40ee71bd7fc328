#pragma once

#include <string>

namespace TrellFramework::Network {

/// Error codes of the server's error bodies.
enum class Enum_NetErrorCode : int {
    Ok = 0,
    IndexError = 1,
    NotEnoughCoin = 2,
    UnauthorizedError = 401,
    KestrelError = 442,
    FatalError = 444,
    JsonParseFailed = 99999,  ///< set here when an error body cannot be read
};

std::string ToString(Enum_NetErrorCode code);

}  // namespace TrellFramework::Network
