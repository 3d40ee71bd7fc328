/*
 * Rasterises glyphs on demand into atlas pages kept in memory and hands those pages out as
 * renderer textures. GetGlyph answers from its cache; on a miss it renders the letter, has Place
 * copy it into the last page and stores the result. Place marks the page dirty and PageTexture
 * uploads dirty pages, so textures can be dropped and rebuilt from the surfaces. SaveGlyphs and
 * LoadGlyphs move the cache and pages to and from one binary file, whose layout both must agree
 * on.
 */
#include "engine/ui/FontFace.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include "engine/io/AtomicFile.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <string_view>

namespace engine::ui {

// When the library or the file fails to open, _font stays null: valid() is false, the metrics stay
// 0 and GetGlyph hands out empty glyphs.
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

// The surfaces and glyph records stay. Marking each page dirty makes the next PageTexture create
// and fill a new texture without rasterising again.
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

// Each outline width gets its own handle, because the outline is a setting of the font and would
// change the plain glyphs if set on _font. A failed open is stored as nullptr too, so it is not
// tried again.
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
    // A previous of 0 means there is no letter before this one.
    if (!_font || !previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(_font, previous, codepoint);
}

bool FontFace::Place(SDL_Surface* picture, Glyph& glyph) {
    const int w = picture->w, h = picture->h;
    // A picture needs a free pixel on both sides, so with 512 px pages the largest side that fits
    // is 510.
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    if (_pages.empty()) _pages.emplace_back();
    Page* page = &_pages.back();
    // Pictures fill rows from left to right, one pixel apart so that linear filtering does not
    // pick up a neighbour. With penX 500 and w 20, 521 exceeds 512: the pen returns to x 1, and a
    // row 24 high at y 1 puts the next row at y 26.
    if (page->penX + w + 1 > kPageSize) {
        page->penX = 1;
        page->penY += page->rowHeight + 1;
        page->rowHeight = 0;
    }
    // Only the last page is ever filled; room left on earlier pages is not used again.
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
    // Without blending, the picture's alpha is copied as it is instead of being mixed with the
    // transparent page.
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
    // The outline sits in the upper 32 bits, so both versions of a letter can be cached: U+0041
    // with outline 2 has the key 0x200000041.
    const std::uint64_t key = std::uint64_t(codepoint) | (std::uint64_t(outline) << 32);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph glyph;
    if (_font) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // Metrics come from the plain font even for an outlined glyph, so an outline does not
        // change the spacing of the text.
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
                    // The outline widens the picture on each side, so it starts that much further
                    // left and higher. With minx -2 and outline 3 the offsets are -5 and -3.
                    glyph.offsetX = std::min(0, minx) - outline;
                    glyph.offsetY = -outline;
                }
                if (argb) SDL_FreeSurface(argb);
            }
        }
    }
    // Blank and failed glyphs are cached as well, with page -1, so they are not rendered again.
    // References into the map stay valid when later glyphs are added.
    _changed = true;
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
    // A texture works only with the renderer that made it, so another renderer gets a new one from
    // the same surface.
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
    // The whole page is uploaded, once for however many glyphs were added since the last call.
    if (page.dirty) {
        SDL_UpdateTexture(page.texture, nullptr, page.surface->pixels, page.surface->pitch);
        page.dirty = false;
    }
    return page.texture;
}

namespace {

constexpr char kGlyphMagic[8] = {'B', 'R', 'N', 'G', 'L', 'Y', '0', '1'};

/// What tells the kept glyphs' font and rasteriser from another.
struct GlyphFileHeader {
    char magic[8];
    std::uint64_t fontSize;
    std::int64_t fontTime;
    std::int32_t pixelSize;
    std::int32_t library;  // SDL_ttf's version
    std::uint32_t glyphs, pages;
};

struct GlyphRecord {
    std::uint64_t key;
    std::int32_t page, x, y, w, h, offsetX, offsetY, advance;
};

struct PageRecord {
    std::int32_t penX, penY, rowHeight, rows;
};

bool HeaderFor(const std::string& font, int pixelSize, GlyphFileHeader& header) {
    std::error_code ec;
    header = {};
    std::memcpy(header.magic, kGlyphMagic, sizeof kGlyphMagic);
    header.fontSize = std::filesystem::file_size(font, ec);
    if (ec) return false;
    const auto written = std::filesystem::last_write_time(font, ec);
    if (ec) return false;
    header.fontTime = written.time_since_epoch().count();
    header.pixelSize = pixelSize;
    const SDL_version* v = TTF_Linked_Version();
    // Packs the version into one number: 1.2.3 becomes 10203.
    header.library = v->major * 10000 + v->minor * 100 + v->patch;
    return true;
}

template <typename T>
void Append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool FontFace::SaveGlyphs(const std::filesystem::path& file) const {
    GlyphFileHeader header;
    if (!_font || !HeaderFor(_file, _pixelSize, header)) return false;
    header.glyphs = static_cast<std::uint32_t>(_glyphs.size());
    header.pages = static_cast<std::uint32_t>(_pages.size());
    std::string bytes;
    Append(bytes, header);
    for (const auto& [key, g] : _glyphs)
        Append(bytes, GlyphRecord{key, g.page, g.x, g.y, g.w, g.h, g.offsetX, g.offsetY, g.advance});
    for (const Page& page : _pages) {
        // Only the rows glyphs reach: the rest of a page is empty.
        const int rows = page.surface ? std::min(kPageSize, page.penY + page.rowHeight + 1) : 0;
        // The row count goes ahead of the pixels so that LoadGlyphs knows how much to read. A page
        // with penY 1 and rowHeight 20 keeps 22 rows of 2048 bytes.
        Append(bytes, PageRecord{page.penX, page.penY, page.rowHeight, rows});
        for (int y = 0; y < rows; ++y)
            bytes.append(static_cast<const char*>(page.surface->pixels) + y * page.surface->pitch, kPageSize * 4);
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // A copy, not a record: never half a file, but no flush to disk either.
    if (!io::WriteFileReplacing(file, bytes)) return false;
    _changed = false;
    return true;
}

bool FontFace::LoadGlyphs(const std::filesystem::path& file) {
    // Loaded glyphs refer to pages by index, so they cannot be merged into a face that already has
    // pages of its own.
    if (!_font || !_glyphs.empty() || !_pages.empty()) return false;
    GlyphFileHeader want, have;
    if (!HeaderFor(_file, _pixelSize, want)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(&have), sizeof have)) return false;
    // The counts are bounded before they size a loop or an allocation.
    if (std::memcmp(have.magic, want.magic, sizeof want.magic) != 0 || have.fontSize != want.fontSize ||
        have.fontTime != want.fontTime || have.pixelSize != want.pixelSize || have.library != want.library ||
        have.glyphs > (1u << 20) || have.pages > 256)
        return false;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    const auto inPage = [](int at, int size) { return at >= 0 && size >= 0 && at + size <= kPageSize; };
    for (std::uint32_t i = 0; i < have.glyphs; ++i) {
        GlyphRecord r{};
        if (!in.read(reinterpret_cast<char*>(&r), sizeof r)) return false;
        // A negative page marks a glyph without a picture, whose rectangle is not checked.
        const bool drawn = r.page >= 0;
        if (r.page >= static_cast<std::int32_t>(have.pages) || (drawn && (!inPage(r.x, r.w) || !inPage(r.y, r.h))))
            return false;
        glyphs[r.key] = Glyph{r.page, r.x, r.y, r.w, r.h, r.offsetX, r.offsetY, r.advance};
    }
    std::vector<Page> pages(have.pages);
    // Page does not free its surface itself, so each failure from here on must release those made
    // so far.
    const auto drop = [&pages] {
        for (Page& p : pages) SDL_FreeSurface(p.surface);
        return false;
    };
    for (Page& page : pages) {
        PageRecord r{};
        // With size 0, inPage just checks that the pen lies within 0 to 512.
        if (!in.read(reinterpret_cast<char*>(&r), sizeof r) || !inPage(r.penX, 0) || !inPage(r.penY, 0) ||
            !inPage(0, r.rowHeight) || !inPage(0, r.rows))
            return drop();
        page.penX = r.penX;
        page.penY = r.penY;
        page.rowHeight = r.rowHeight;
        page.surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!page.surface) return drop();
        // Rows below the stored ones are not in the file and must start out transparent.
        SDL_FillRect(page.surface, nullptr, 0);
        for (int y = 0; y < r.rows; ++y)
            if (!in.read(static_cast<char*>(page.surface->pixels) + y * page.surface->pitch, kPageSize * 4)) return drop();
    }
    // Bytes left over mean the file does not match its header, so nothing is taken.
    if (in.peek() != std::char_traits<char>::eof()) return drop();
    // Members change only after the whole file has passed. The new pages have no texture and start
    // dirty, so PageTexture uploads them on first use.
    _glyphs = std::move(glyphs);
    _pages = std::move(pages);
    _changed = false;
    return true;
}

}  // namespace engine::ui
