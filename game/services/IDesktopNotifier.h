#pragma once

#include <string>

/// Puts one notification on the desktop's screen now.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    /// False when the desktop has no notification service.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
};
