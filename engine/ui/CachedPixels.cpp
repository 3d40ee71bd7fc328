/*
 * Creates render-target textures of a wanted size and fills them by replaying recorded drawing,
 * handing the pixels back to the caller.
 */
#include "engine/ui/CachedPixels.h"

#include "engine/render/DrawList.h"

#include <SDL.h>

namespace engine::ui::cached {

bool FitTarget(SDL_Renderer* sdl, SDL_Texture*& texture, int& width, int& height, int w, int h) {
    if (texture && width == w && height == h) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Kept even when creation failed: the null texture makes the next call try again whatever the
    // size says.
    width = w;
    height = h;
    if (!texture) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
}

bool ReplayInto(render::Renderer& renderer, SDL_Texture*& texture, const render::DrawList& list, int first,
                int count, Vector2 offset, std::vector<std::uint32_t>& pixels, int w) {
    bool read = false;
    const bool drawn = renderer.DrawIntoTexture(texture, [&] {
        list.Replay(renderer, first, count, offset);
        // Flushed so that pending drawing reaches the texture before the read, which must run in
        // here, while it is the render target.
        renderer.Flush();
        read = SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    });
    if (drawn && read) return true;
    SDL_DestroyTexture(texture);
    texture = nullptr;
    return false;
}

}  // namespace engine::ui::cached
