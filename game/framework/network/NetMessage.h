#pragma once

#include "game/framework/network/Enum_NetMessageType.h"
#include "game/framework/network/WireFields.h"

#include <string>

namespace TrellFramework::Network {

/// Base of every server message: the fields every request body starts with.
class NetMessage : public IWireRecord {
public:
    NetMessage(Enum_NetMessageType messageType, std::string suffixUri);

    int messageIdx = 0;  ///< set when the message is queued
    Enum_NetMessageType messageType;
    int version = 0;
    std::string uri;      ///< path below the server's base URL, e.g. "/auth/login"
    std::string qv_uid;   ///< user id
    std::string device_id;
    std::string device;   ///< always "android": what the server knows the game as

    void VisitWire(WireFields& fields) override;
};

}  // namespace TrellFramework::Network
