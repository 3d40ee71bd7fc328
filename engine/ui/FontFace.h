#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

/// Where a glyph's picture sits in the face's atlas and how it stands on the pen (pixels).
struct Glyph {
    int page = -1;  // -1: nothing to draw (space, missing)
    int x = 0, y = 0, w = 0, h = 0;
    int offsetX = 0, offsetY = 0;  // picture's top-left from the pen at the line's top
    int advance = 0;
};

/// One font at one pixel size, with its glyph cache: every glyph is rasterised once by SDL_ttf into a
/// shared atlas surface, uploaded when it changed, and drawn as a quad from there. Outlined glyphs (for
/// text over the battlefield) are cached beside the plain ones.
class FontFace final {
public:
    FontFace(std::string file, int pixelSize);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool valid() const { return _font != nullptr; }
    int pixelSize() const { return _pixelSize; }
    int ascent() const { return _ascent; }
    int height() const { return _height; }
    int lineSkip() const { return _lineSkip; }

    const Glyph& GetGlyph(char32_t codepoint, int outline = 0);
    int Advance(char32_t codepoint) { return GetGlyph(codepoint).advance; }
    int Kerning(char32_t previous, char32_t codepoint);
    /// The atlas page as a texture of `renderer`, uploaded if glyphs were added since.
    SDL_Texture* PageTexture(int page, SDL_Renderer* renderer);
    /// The atlas page's own pixels (what PageTexture uploads); nullptr for a page that does not exist.
    SDL_Surface* PagePixels(int page) const;
    int pageSize() const { return kPageSize; }
    void ReleaseTextures();

    /// Writes the glyphs rasterised so far, with their atlas pages, so that a later run takes them instead of
    /// rasterising them again; false when it could not.
    bool SaveGlyphs(const std::filesystem::path& file) const;
    /// Takes the glyphs SaveGlyphs kept for this font file at this size; false, taking nothing, when the file
    /// is missing, torn, or from another font file or library. Only into a face that has none yet.
    bool LoadGlyphs(const std::filesystem::path& file);
    /// Glyphs were added since the face was made or its glyphs were loaded or saved.
    bool glyphsChanged() const { return _changed; }

private:
    static constexpr int kPageSize = 512;
    struct Page {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Renderer* owner = nullptr;
        bool dirty = true;
        int penX = 1, penY = 1, rowHeight = 0;
    };
    TTF_Font* OutlineFont(int outline);
    bool Place(SDL_Surface* picture, Glyph& glyph);

    std::string _file;
    int _pixelSize;
    TTF_Font* _font = nullptr;
    std::map<int, TTF_Font*> _outlineFonts;
    int _ascent = 0, _height = 0, _lineSkip = 0;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<Page> _pages;
    mutable bool _changed = false;
};

}  // namespace engine::ui
