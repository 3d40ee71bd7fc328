#pragma once

#include "game/framework/network/Net_ResultBase.h"
#include "game/player/UserInfoContainer.h"

#include <string>

/// The login's reply body.
class Net_Login_Result final : public TrellFramework::Network::Net_ResultBase {
public:
    UserInfoContainer data;

    /// "result:{0}, msgIdx:{1}, qv_uid:{2}, fb_" with result, messageIdx and 0.
    std::string ToString() const;

    void VisitWire(TrellFramework::Network::WireFields& f) override {
        Net_ResultBase::VisitWire(f);
        f.Object("data", [this](TrellFramework::Network::WireFields& d) { d.Field("is_new", data.is_new); });
    }
};
