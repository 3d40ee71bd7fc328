#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// A stretch of text with one look.
struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

/// The caption mark-up the game's texts use: <color=#RRGGBB> (or #RRGGBBAA, or a plain colour name) …
/// </color>, nestable, and <b> … </b>. Anything that is not a well-formed tag stays as written.
class RichText final {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    /// The text without its tags.
    static std::string Strip(std::string_view text);
};

/// Decodes one UTF-8 code point at `i` and advances it; U+FFFD for malformed bytes.
char32_t NextCodepoint(std::string_view s, std::size_t& i);

}  // namespace engine::ui
