#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The desktop's clipboard for text, through SDL. Without a video subsystem (headless runs) it is a clipboard
/// of this process only, so the same calls work in tests.
class Clipboard final {
public:
    /// False when the desktop refused the text.
    static bool SetText(std::string_view text);
    /// The clipboard's text; nothing when it holds no text.
    static std::optional<std::string> GetText();
};

}  // namespace engine
