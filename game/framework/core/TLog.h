#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace TrellFramework {

/// A tagged front for the engine's debug log: each subsystem writes through its own tag.
class TLog final {
public:
    /// An empty tag means the logger's own full type name.
    explicit TLog(std::string sTag = {}, bool logEnable = true);

    void Log(std::string_view msg) const;
    template <class... Args>
    void Log(fmt::format_string<Args...> format, Args&&... args) const {
        if (isLogEnabled) Log(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    /// Written whether or not logging is enabled.
    void LogError(std::string_view msg) const;
    template <class... Args>
    void LogError(fmt::format_string<Args...> format, Args&&... args) const {
        LogError(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    const std::string& Tag() const { return sTag; }
    bool IsLogEnabled() const { return isLogEnabled; }

private:
    std::string sTag;
    bool isLogEnabled;
};

}  // namespace TrellFramework
