/*
 * Decides whether the device counts as offline. A forced mode answers at once; in Auto, IsOffline
 * reuses the last look at the network and renews it when it is a second old. The shared state is
 * atomic, so the mode can be set on one thread while another asks.
 */
#include "engine/net/Reachability.h"

#include <atomic>
#include <cstdint>
#include <chrono>
#include <cstring>

// The browser tells whether it is online; elsewhere the network interfaces do.
#if BRANNOCH_WEB
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine::net {
namespace {

std::atomic<Reachability::Mode> gMode{Reachability::Mode::Auto};
std::atomic<bool> gLastUp{false};
// Far enough in the past that the first Auto query looks at the network instead of trusting
// gLastUp's initial false.
std::atomic<std::int64_t> gCheckedAtMs{-1'000'000};

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool Reachability::HasNetworkInterfaceUp() {
#if BRANNOCH_WEB
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // Entries without an address carry null here.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
#endif
}

bool Reachability::IsOffline() {
    switch (gMode.load()) {
        case Mode::ForceOffline: return true;
        case Mode::ForceOnline: return false;
        case Mode::Auto: break;
    }
    const std::int64_t now = NowMs();
    if (now - gCheckedAtMs.load() >= 1000) {
        // Stored before the time, so a thread that sees the new time also sees the new answer.
        gLastUp = HasNetworkInterfaceUp();
        gCheckedAtMs = now;
    }
    return !gLastUp.load();
}

void Reachability::SetMode(Mode mode) { gMode = mode; }
Reachability::Mode Reachability::GetMode() { return gMode.load(); }

}  // namespace engine::net
