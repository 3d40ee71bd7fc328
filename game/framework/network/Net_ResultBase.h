/*
 * Reads the fields common to reply bodies; a member the reply leaves out keeps its default, so
 * result stays false.
 */
#pragma once

#include "game/framework/network/WireFields.h"

namespace TrellFramework::Network {

/// Base of reply bodies.
class Net_ResultBase : public IWireRecord {
public:
    bool result = false;
    int messageIdx = 0;
    int error = 0;

    void VisitWire(WireFields& f) override {
        f.Field("result", result);
        f.Field("messageIdx", messageIdx);
        f.Field("error", error);
    }
};

}  // namespace TrellFramework::Network
