/*
 * Sets the calls for queueing a message, driving the sending by repeated updates, and moving
 * unsent messages to and from text, with bodies and class names kept as two matching lists.
 */
#pragma once

#include "game/framework/network/NetEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace TrellFramework::Network {

/// What the network client needs of a core.
class INetworkCore {
public:
    virtual ~INetworkCore() = default;
    virtual void EnqueueNetworkMessage(std::shared_ptr<NetEvent> ev) = 0;
    virtual void UpdateNetwork() = 0;
    virtual std::string GetUnsentQueueData(std::vector<std::string>& typeList) = 0;
    virtual int InitMustSendQueueData(const std::string& data, const std::string& strTypeList,
                                      std::string& out_qv_uid) = 0;
};

}  // namespace TrellFramework::Network
