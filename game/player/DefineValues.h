#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Process-wide values: the app version number, the device id, the default files' names.
class DefineValues final {
public:
    /// The app's version string with every non-digit removed, as a number (1.0.3 gives 103). Set at start-up.
    static inline int Version = 0;

    static constexpr std::string_view DEF_CacheFolder = "Velmora/";  ///< default files inside the asset folder
    static constexpr std::string_view DEF_UserInfoCacheFileName = "cacheUserInfo.dat";
    static constexpr bool UserInfoCompression = false;  ///< the save file is plain text
    static constexpr std::string_view DeviceType = "android";

    /// This device's id, made on the first read and kept for the following ones.
    static const std::string& DeviceUniqueID();

    /// The number `Version` takes for a version string. A string without digits, or with more than fit
    /// an int, gives 0 (and a warning in the log).
    static int VersionFromString(std::string_view version);

    /// The file in the persistent-data folder that keeps this install's device id across runs.
    static constexpr std::string_view DeviceIdFileName = "deviceUniqueId";

private:
    static inline std::string deviceID;
    static inline std::filesystem::path deviceIDFolder;
};
