#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>

namespace engine::render {
namespace {

bool ReadPngSize(const std::filesystem::path& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (head[i] != kSignature[i]) return false;
    auto be32 = [&](int at) {
        return static_cast<int>(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
                                std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace

std::unique_ptr<Texture> Texture::FromFile(std::filesystem::path path, std::string name) {
    int w = 0, h = 0;
    if (!ReadPngSize(path, w, h)) return nullptr;
    return std::unique_ptr<Texture>(new Texture(std::move(path), std::move(name), w, h));
}

Texture::Texture(std::filesystem::path path, std::string name, int width, int height)
    : _path(std::move(path)), _name(std::move(name)), _width(width), _height(height) {}

Texture::~Texture() { Release(); }

void Texture::Release() {
    if (_texture) {
        SDL_DestroyTexture(_texture);
        Renderer::NoteTextureDestroyed();
    }
    _texture = nullptr;
    if (_pixels) {
        Renderer::ForgetPixels(_pixels);
        SDL_FreeSurface(_pixels);
    }
    _pixels = nullptr;
    _owner = nullptr;
    _uploadedScale = 0.0f;
}

SDL_Texture* Texture::Acquire(SDL_Renderer* renderer, float pixelScale, bool keepPixels) {
    // Art is drawn for the reference canvas; never upload more pixels than the file has.
    const float scale = std::min(1.0f, pixelScale);
    if (_texture && _owner == renderer && std::fabs(_uploadedScale - scale) < 0.01f && (_pixels || !keepPixels))
        return _texture;
    if (_failed) return nullptr;
    Release();

    SDL_Surface* loaded = IMG_Load(_path.string().c_str());
    if (!loaded) {
        _failed = true;
        Log::Error(fmt::format("Could not read the picture '{}': {}", _name, IMG_GetError()));
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        _failed = true;
        return nullptr;
    }
    // Shrinking here, with filtering, keeps edges smooth on renderers that sample nearest (software).
    const int w = std::max(1, static_cast<int>(std::lround(_width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(_height * scale)));
    if (w != argb->w || h != argb->h) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) == 0) {
            SDL_FreeSurface(argb);
            argb = scaled;
        } else if (scaled) {
            SDL_FreeSurface(scaled);
        }
    }
    _opaque = true;
    for (int y = 0; y < argb->h && _opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                _opaque = false;
                break;
            }
    }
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
