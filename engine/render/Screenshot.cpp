/*
 * Writes the renderer's output to PNG files, loads such files back and measures how far two
 * pictures differ. LoadPng converts to ARGB8888, so that two loaded files share the one 4-byte
 * format Compare requires. The surface belongs to the unique_ptr LoadPng returns; Compare only
 * borrows and locks its two surfaces.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace engine::render {

bool Screenshot::SavePng(Renderer& renderer, const std::filesystem::path& file) {
    auto surface = renderer.ReadPixels();
    if (!surface) return false;
    // The error code keeps create_directories from throwing; a folder that cannot be made shows up
    // as a failed IMG_SavePNG below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error(fmt::format("Could not save the screenshot {}: {}", file.string(), IMG_GetError()));
        return false;
    }
    return true;
}

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Screenshot::LoadPng(const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> out(nullptr, SDL_FreeSurface);
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return out;
    out.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    return out;
}

Screenshot::Difference Screenshot::Compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    Difference d;
    if (!a || !b) return d;
    d.width = a->w;
    d.height = a->h;
    d.sizeMatches = a->w == b->w && a->h == b->h && a->format->format == b->format->format &&
                    a->format->BytesPerPixel == 4;
    if (!d.sizeMatches) {
        // Counts the whole of a as over: 40 by 30 gives 1200, and fractionOver() is 1.0.
        d.pixelsOver = long(a->w) * a->h;
        return d;
    }
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            // A pixel counts once, through its worst channel: differences of 1, 3, 0 and 0 under a
            // tolerance of 2 give worst 3 and add one to pixelsOver.
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c])));
            d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
            if (worst > tolerance) ++d.pixelsOver;
        }
    }
    SDL_UnlockSurface(b);
    SDL_UnlockSurface(a);
    return d;
}

}  // namespace engine::render
