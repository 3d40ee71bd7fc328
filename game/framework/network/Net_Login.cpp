/*
 * Builds a login request to /auth/login that is not must-send, so it does not enter the must-send
 * cache on failure.
 */
#include "game/framework/network/Net_Login.h"

#include "game/player/DefineValues.h"

using TrellFramework::Network::Enum_NetMessageType;

Net_Login::Net_Login(SuccessCallback onSuccess, FailedCallback onFailed)
    : NetEvent(false, Enum_NetMessageType::login, "/auth/login", std::move(onSuccess), std::move(onFailed)),
      deviceId(DefineValues::DeviceUniqueID()) {}
