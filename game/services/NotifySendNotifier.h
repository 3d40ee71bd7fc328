#pragma once

#include "game/services/IDesktopNotifier.h"

#include <sys/types.h>

#include <vector>

/// The desktop's notification service through libnotify's `notify-send`, when it is installed. The texts
/// go to it as separate arguments, never through a shell.
class NotifySendNotifier final : public IDesktopNotifier {
public:
    NotifySendNotifier();
    ~NotifySendNotifier() override;
    bool Show(const std::string& title, const std::string& text) override;
    bool Available() const { return _available; }

private:
    void Reap(bool wait);

    bool _available = false;
    std::vector<pid_t> _children;
};
