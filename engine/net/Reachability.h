#pragma once

namespace engine::net {

/// Whether the device can reach a network. On the desktop: offline when no network interface other
/// than loopback is up. A setting or the --offline flag can force the answer either way.
class Reachability final {
public:
    enum class Mode { Auto, ForceOffline, ForceOnline };

    static bool IsOffline();
    static void SetMode(Mode mode);
    static Mode GetMode();

    /// Looks at the interfaces now (IsOffline caches this for a second: it is asked many times a second).
    static bool HasNetworkInterfaceUp();
};

}  // namespace engine::net
