#pragma once

#include <filesystem>
#include <string>

namespace engine::ui {

class FontFace;

enum class FontWeight { Regular, Bold };

/// The game's two typefaces (NanumGothic regular and bold: Latin and Hangul), found through fontconfig unless
/// a file is set, opened once per pixel size.
class FontLibrary final {
public:
    /// nullptr when no usable font file exists (logged once).
    static FontFace* Get(FontWeight weight, int pixelSize);
    static std::string FontFile(FontWeight weight);
    static void SetFontFile(FontWeight weight, std::filesystem::path file);
    /// Drops the uploaded glyph textures (the renderer is going away).
    static void ReleaseTextures();
    /// Closes every face (tests).
    static void Clear();
};

}  // namespace engine::ui
