#include "game/player/ClearAllSettings.h"

#include "engine/core/Log.h"
#include "game/player/UserData.h"

#include <filesystem>

void ClearAllSettings::ResetUserData() {
    std::error_code ec;
    const auto path = UserData::SaveFilePath();
    if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
    // The backup would otherwise bring the old player back after a broken save.
    std::filesystem::remove(path.parent_path() / std::string(UserData::BackupFileName), ec);
    engine::Log::Info("Reset User Data");
}
