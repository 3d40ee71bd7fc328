/*
 * Reads only a picture's size up front; its pixels are decoded and uploaded when a draw first asks
 * for them, at the scale of the output. Acquire ties the steps together: it reuses the current
 * upload if that fits, otherwise releases it, loads the file, measures opacity and creates the
 * texture. IsOpaquePart answers from what that measuring left, which outlives a release.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::render {

std::unique_ptr<Texture> Texture::FromFile(std::filesystem::path path, std::string name) {
    int w = 0, h = 0;
    if (!PictureLoader::PngSize(path, w, h)) return nullptr;
    return std::unique_ptr<Texture>(new Texture(std::move(path), std::move(name), w, h));
}

Texture::Texture(std::filesystem::path path, std::string name, int width, int height)
    : _path(std::move(path)), _name(std::move(name)), _width(width), _height(height) {}

Texture::~Texture() { Release(); }

// Can be called repeatedly, since each pointer is nulled. The failure mark and the opacity results
// are kept.
void Texture::Release() {
    if (_texture) {
        SDL_DestroyTexture(_texture);
        Renderer::NoteTextureDestroyed();
    }
    _texture = nullptr;
    if (_pixels) {
        // Scaled copies are keyed by this surface's address, so they must go before a new surface
        // can reuse it.
        Renderer::ForgetPixels(_pixels);
        SDL_FreeSurface(_pixels);
    }
    _pixels = nullptr;
    _owner = nullptr;
    _uploadedScale = 0.0f;
}

namespace {
// Parts are looked up in pictures up to this many pixels (UI frames, icons); larger ones answer as a whole.
constexpr int kMaxPartsArea = 512 * 512;
}  // namespace

// Builds a summed table: entry (x, y) counts the pixels above and left of it that are not fully
// opaque. Row 0 and column 0 stay zero, so lookups at the picture's edge need no special case.
void Texture::MeasureOpacity(const SDL_Surface* argb) {
    const int w = argb->w, h = argb->h;
    _seeThrough.clear();
    _seeThroughW = _seeThroughH = 0;
    const bool parts = w * h <= kMaxPartsArea;
    if (parts) _seeThrough.assign(static_cast<std::size_t>(w + 1) * (h + 1), 0u);
    std::uint32_t total = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        std::uint32_t inRow = 0;
        for (int x = 0; x < w; ++x) {
            inRow += (row[x] >> 24) != 0xFF ? 1u : 0u;
            if (parts) {
                const std::size_t at = static_cast<std::size_t>(y + 1) * (w + 1) + (x + 1);
                _seeThrough[at] = _seeThrough[at - (w + 1)] + inRow;
            }
        }
        total += inRow;
        // Without a table, one see-through pixel already settles the answer.
        if (!parts && total > 0) break;
    }
    _opaque = total == 0;
    if (_opaque || !parts) {
        _seeThrough.clear();
        return;
    }
    _seeThroughW = w;
    _seeThroughH = h;
}

bool Texture::IsOpaquePart(float u0, float v0, float u1, float v1) const {
    if (_opaque) return true;
    if (_seeThrough.empty()) return false;
    const int w = _seeThroughW, h = _seeThroughH;
    // Grown by a pixel on each side: a filtered edge blends in its neighbours.
    auto at = [](float f, int size, bool up) {
        // With size 100, 0.25 as a lower edge gives 24 and 0.5 as an upper edge gives 51.
        const float p = f * static_cast<float>(size);
        return std::clamp(up ? static_cast<int>(std::ceil(p)) + 1 : static_cast<int>(std::floor(p)) - 1, 0, size);
    };
    const int x0 = at(std::min(u0, u1), w, false), x1 = at(std::max(u0, u1), w, true);
    const int y0 = at(std::min(v0, v1), h, false), y1 = at(std::max(v0, v1), h, true);
    if (x0 >= x1 || y0 >= y1) return false;
    auto sum = [this, w](int x, int y) { return _seeThrough[static_cast<std::size_t>(y) * (w + 1) + x]; };
    // Four corners give the count inside the rectangle; unsigned wrap-around in between cancels
    // out.
    return sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0) == 0;
}

SDL_Texture* Texture::Acquire(SDL_Renderer* renderer, float pixelScale, bool keepPixels) {
    // Art is drawn for the reference canvas; never upload more pixels than the file has.
    const float scale = std::min(1.0f, pixelScale);
    // A scale within 0.01 counts as the same, so 0.5 still serves 0.495. An upload with kept
    // pixels also serves callers that don't need them.
    if (_texture && _owner == renderer && std::fabs(_uploadedScale - scale) < 0.01f && (_pixels || !keepPixels))
        return _texture;
    // A failure is final for this object, so it is logged once rather than on every draw.
    if (_failed) return nullptr;
    Release();

    // Tiny pictures keep at least one pixel: 3 wide at scale 0.1 rounds to 0 and becomes 1.
    const int w = std::max(1, static_cast<int>(std::lround(_width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(_height * scale)));
    std::string why;
    SDL_Surface* argb = PictureLoader::Load(_path, w, h, &why);
    if (!argb) {
        _failed = true;
        Log::Error(fmt::format("Could not read the picture '{}': {}", _name, why));
        return nullptr;
    }
    MeasureOpacity(argb);
    _texture = SDL_CreateTextureFromSurface(renderer, argb);
    if (keepPixels)
        _pixels = argb;
    else
        SDL_FreeSurface(argb);
    if (!_texture) {
        _failed = true;
        Log::Error(fmt::format("Could not upload the picture '{}': {}", _name, SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, SDL_ScaleModeLinear);
    _owner = renderer;
    _uploadedScale = scale;
    return _texture;
}

}  // namespace engine::render
