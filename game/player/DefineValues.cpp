#include "game/player/DefineValues.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <cctype>
#include <climits>
#include <random>

namespace {

bool IsDeviceId(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The desktop has no platform device id: a random one is made per install and kept with the player's
// files (never a hardware or machine id, which would leak beyond this game).
std::string LoadOrMakeDeviceId() {
    const auto file = engine::Paths::PersistentDataPath() / std::string(DefineValues::DeviceIdFileName);
    if (auto stored = engine::io::ReadFile(file)) {
        std::string_view id = *stored;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
        if (IsDeviceId(id)) return std::string(id);
    }
    std::random_device rd;  // not engine::Random: the game's seeded draws must not move
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<unsigned>(rd()));
    engine::io::WriteFileAtomic(file, id);
    return id;
}

}  // namespace

const std::string& DefineValues::DeviceUniqueID() {
    // The id belongs to the install, that is to its data folder: another folder has an id of its own.
    const std::filesystem::path folder = engine::Paths::PersistentDataPath();
    if (deviceID.empty() || deviceIDFolder != folder) {
        deviceID = LoadOrMakeDeviceId();
        deviceIDFolder = folder;
    }
    return deviceID;
}

int DefineValues::VersionFromString(std::string_view version) {
    long long value = 0;
    bool any = false;
    for (char c : version) {
        if (c < '0' || c > '9') continue;
        any = true;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) {
            engine::Log::Warning(fmt::format("Version \"{}\" does not fit a number; using 0", version));
            return 0;
        }
    }
    if (!any) engine::Log::Warning(fmt::format("Version \"{}\" has no digits; using 0", version));
    return any ? static_cast<int>(value) : 0;
}
