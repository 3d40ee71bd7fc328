#pragma once

#include "game/services/AppEventParams.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The social/analytics SDK as the game uses it: initialise with a completion callback, log named events.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    /// Starts initialising. `onInitComplete` runs once, on a later frame, on the main thread;
    /// `onHideUnity` runs when the SDK hides or shows the game (true: shown).
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
    virtual bool IsInitialized() const = 0;
    /// Logs one event with its parameters in order and an optional value to sum.
    virtual void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                             const AppEventParams& parameters) = 0;
    /// The app id the SDK is configured with.
    virtual std::string AppId() const = 0;
};
