#pragma once

#include <filesystem>
#include <string>

namespace engine::ui {

class FontFace;

enum class FontWeight { Regular, Bold };

/// The game's two typefaces (NanumGothic regular and bold: Latin and Hangul), found by the platform (SystemFonts) unless
/// a file is set, opened once per pixel size.
class FontLibrary final {
public:
    /// nullptr when no usable font file exists (logged once).
    static FontFace* Get(FontWeight weight, int pixelSize);
    static std::string FontFile(FontWeight weight);
    /// Starts finding both files on a worker (fontconfig takes ≈ 10 ms a look-up, on the way to the first
    /// frame otherwise); the first FontFile takes the answers. A file set meanwhile wins.
    static void FindFilesAhead();
    static void SetFontFile(FontWeight weight, std::filesystem::path file);
    /// Keeps the glyphs of every face that rasterised new ones in the temporary-cache folder: a face opened in
    /// a later run takes them from there, and the first frames draw without rasterising them again.
    static void RememberGlyphs();
    /// Drops the uploaded glyph textures (the renderer is going away).
    static void ReleaseTextures();
    /// Closes every face and forgets the files found (tests).
    static void Clear();
};

}  // namespace engine::ui
