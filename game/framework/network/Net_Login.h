#pragma once

#include "game/framework/network/NetEvent.h"

#include <string>

/// The login: the device announces itself when the game scene starts and on every return to the foreground.
class Net_Login final : public TrellFramework::Network::NetEvent {
public:
    Net_Login(SuccessCallback onSuccess, FailedCallback onFailed);

    std::string deviceId;
    std::string adID;

    std::string ClassName() const override { return "Net_Login"; }
    void VisitWire(TrellFramework::Network::WireFields& f) override {
        NetEvent::VisitWire(f);
        f.Field("deviceId", deviceId);
        f.Field("adID", adID);
    }
};
