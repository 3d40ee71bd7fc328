#pragma once

#include "game/services/AppEventParams.h"

#include <string>
#include <string_view>
#include <vector>

/// The attribution SDK as the game uses it: a custom user id, initialisation, named events.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void SetCustomUserId(std::string userId) = 0;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    /// Sends one event whose arguments are the given dictionaries, in order.
    virtual void Event(std::string_view eventName, const std::vector<AttributionArgs>& args) = 0;
};
