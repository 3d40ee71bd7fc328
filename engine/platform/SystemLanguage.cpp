#include "engine/platform/SystemLanguage.h"

#include "engine/platform/BrowserPage.h"

#include <cctype>
#include <cstdlib>

namespace engine::platform {
namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> code;
    return code;
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "c" || code == "posix") return {};
    for (char c : code)
        if (c < 'a' || c > 'z') return {};
    return code;
}

std::string SystemLanguage::Code() {
    if (Override()) return *Override();
#if BRANNOCH_WEB
    // The page's locale variables are emscripten's own: the browser's language is the device's.
    return FromLocale(BrowserPage::Language());
#endif
    // The order POSIX gives them: LC_ALL overrides everything, LANG is the default.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return FromLocale(value);
    }
    return {};
}

void SystemLanguage::SetOverride(std::optional<std::string> code) { Override() = std::move(code); }

}  // namespace engine::platform
