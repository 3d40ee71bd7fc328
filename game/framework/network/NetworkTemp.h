#pragma once

#include "engine/core/Component.h"

#include <string_view>

/// Sends a login each time the app returns to the foreground.
class NetworkTemp final : public engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override;

    /// The line every login completion writes: "Net_Login finish. IsSuccess? : True" or "… False".
    static void LogLoginFinish(bool isSuccess);
};
