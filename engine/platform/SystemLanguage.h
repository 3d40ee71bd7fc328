#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// The language the device is set to, as a lower-case code ("ko", "en"); empty when the system does not say.
/// On the desktop it comes from the locale variables (LC_ALL, then LC_MESSAGES, then LANG).
class SystemLanguage final {
public:
    static std::string Code();
    /// The language part of a locale name ("ko_KR.UTF-8" → "ko"); empty for "C", "POSIX" and "".
    static std::string FromLocale(std::string_view locale);
    /// Answer `code` instead of asking the system (tests; nothing: ask again).
    static void SetOverride(std::optional<std::string> code);
};

}  // namespace engine::platform
