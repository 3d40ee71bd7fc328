#include "game/services/NotifySendNotifier.h"

// The desktop's only: the browser build has no processes to start.
#if !BRANNOCH_WEB

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace {

constexpr const char* kProgram = "notify-send";

bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        // Without a colon left, substr takes the whole remainder, which is the last directory.
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) {
            const auto candidate = std::filesystem::path(dir) / program;
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

NotifySendNotifier::NotifySendNotifier() : _available(OnPath(kProgram)) {
    if (!_available) engine::Log::Info("notify-send not found: reminders are kept but not shown on this desktop");
}

// Never wait for a child on the way out: a hung notification service must not hold up the quit.
NotifySendNotifier::~NotifySendNotifier() { Reap(false); }

bool NotifySendNotifier::Show(const std::string& title, const std::string& text) {
    // Collects earlier children that have ended, which would otherwise stay behind as zombie
    // processes.
    Reap(false);
    if (!_available) return false;
    // "--" ends the options: a text starting with "-" stays a text.
    std::string program = kProgram, appName = "--app-name=Brannoch", end = "--";
    // The argument array needs writable char pointers, hence the local copies of the constant
    // strings.
    std::string t = title, m = text;
    char* argv[] = {program.data(), appName.data(), end.data(), t.data(), m.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, kProgram, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Warning(fmt::format("notify-send could not be started (error {})", rc));
        return false;
    }
    _children.push_back(pid);
    return true;
}

void NotifySendNotifier::Reap(bool wait) {
    std::erase_if(_children, [wait](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        return r != 0;  // ended (or no longer ours)
    });
}

#endif
