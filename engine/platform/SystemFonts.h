#pragma once

#include <string>

namespace engine {

/// Where the platform keeps a typeface that covers Latin and Hangul: fontconfig's answer on the desktop,
/// the files packed with the page in the browser.
class SystemFonts final {
public:
    /// The font file, NanumGothic first; empty when the platform has none.
    static std::string Find(bool bold);
};

}  // namespace engine
