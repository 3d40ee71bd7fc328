#include "engine/ui/FontFace.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

namespace engine::ui {

FontFace::FontFace(std::string file, int pixelSize) : _file(std::move(file)), _pixelSize(pixelSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(fmt::format("Could not start the font library: {}", TTF_GetError()));
        return;
    }
    _font = TTF_OpenFont(_file.c_str(), pixelSize);
    if (!_font) {
        Log::Error(fmt::format("Could not open the font {}: {}", _file, TTF_GetError()));
        return;
    }
    TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
    _ascent = TTF_FontAscent(_font);
    _height = TTF_FontHeight(_font);
    _lineSkip = TTF_FontLineSkip(_font);
}

FontFace::~FontFace() {
    ReleaseTextures();
    for (Page& p : _pages) SDL_FreeSurface(p.surface);
    for (auto& [w, f] : _outlineFonts) TTF_CloseFont(f);
    if (_font) TTF_CloseFont(_font);
}

void FontFace::ReleaseTextures() {
    for (Page& p : _pages) {
        if (p.texture) {
            SDL_DestroyTexture(p.texture);
            render::Renderer::NoteTextureDestroyed();
        }
        p.texture = nullptr;
        p.owner = nullptr;
        p.dirty = true;
    }
}

TTF_Font* FontFace::OutlineFont(int outline) {
    if (auto it = _outlineFonts.find(outline); it != _outlineFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(_file.c_str(), _pixelSize);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(f, outline);
    }
    _outlineFonts[outline] = f;
    return f;
}

int FontFace::Kerning(char32_t previous, char32_t codepoint) {
    if (!_font || !previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(_font, previous, codepoint);
}

bool FontFace::Place(SDL_Surface* picture, Glyph& glyph) {
    const int w = picture->w, h = picture->h;
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    if (_pages.empty()) _pages.emplace_back();
    Page* page = &_pages.back();
    if (page->penX + w + 1 > kPageSize) {
        page->penX = 1;
        page->penY += page->rowHeight + 1;
        page->rowHeight = 0;
    }
    if (page->penY + h + 1 > kPageSize) {
        _pages.emplace_back();
        page = &_pages.back();
    }
    if (!page->surface) {
        page->surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!page->surface) return false;
        SDL_FillRect(page->surface, nullptr, 0);
    }
    SDL_Rect dst{page->penX, page->penY, w, h};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture, nullptr, page->surface, &dst);
    glyph.page = static_cast<int>(_pages.size()) - 1;
    glyph.x = page->penX;
    glyph.y = page->penY;
    glyph.w = w;
    glyph.h = h;
    page->penX += w + 1;
    page->rowHeight = std::max(page->rowHeight, h);
    page->dirty = true;
    return true;
}

const Glyph& FontFace::GetGlyph(char32_t codepoint, int outline) {
    const std::uint64_t key = std::uint64_t(codepoint) | (std::uint64_t(outline) << 32);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph glyph;
    if (_font) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(_font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) glyph.advance = advance;
        const bool blank = codepoint == U' ' || codepoint == U'\t' || codepoint == 0x3000 || codepoint == 0xA0;
        TTF_Font* font = outline > 0 ? OutlineFont(outline) : _font;
        if (!blank && font) {
            // SDL_ttf draws one glyph as a one-letter line: the pen at x = max(0, -minx), the line top at y = 0.
            SDL_Surface* picture = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
            if (picture) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(picture);
                if (argb && Place(argb, glyph)) {
                    glyph.offsetX = std::min(0, minx) - outline;
                    glyph.offsetY = -outline;
                }
                if (argb) SDL_FreeSurface(argb);
            }
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

SDL_Surface* FontFace::PagePixels(int index) const {
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<std::size_t>(index)].surface;
}

SDL_Texture* FontFace::PageTexture(int index, SDL_Renderer* renderer) {
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    Page& page = _pages[static_cast<std::size_t>(index)];
    if (!page.surface) return nullptr;
    if (page.texture && page.owner != renderer) {
        SDL_DestroyTexture(page.texture);
        render::Renderer::NoteTextureDestroyed();
        page.texture = nullptr;
    }
    if (!page.texture) {
        page.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
        if (!page.texture) return nullptr;
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        page.owner = renderer;
        page.dirty = true;
    }
    if (page.dirty) {
        SDL_UpdateTexture(page.texture, nullptr, page.surface->pixels, page.surface->pitch);
        page.dirty = false;
    }
    return page.texture;
}

}  // namespace engine::ui
