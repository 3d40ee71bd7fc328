/*
 * Holds the error body the core reads from a failed reply.
 */
#pragma once

#include "game/framework/network/WireFields.h"

#include <string>

namespace TrellFramework::Network {

/// A server error body.
class NetErrorMessage final : public IWireRecord {
public:
    // Stays false when the reply leaves it out, and the core then drops the message; true marks a
    // reply without a readable error body.
    bool result = false;
    int error = 0;  ///< an Enum_NetErrorCode value
    std::string error_name;
    std::string error_message;

    void VisitWire(WireFields& f) override {
        f.Field("result", result);
        f.Field("error", error);
        f.Field("error_name", error_name);
        f.Field("error_message", error_message);
    }
};

}  // namespace TrellFramework::Network
