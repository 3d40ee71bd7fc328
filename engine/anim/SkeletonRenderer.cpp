/*
 * Draws a posed skeleton slot by slot, and lays a white copy of each picture over it when the
 * material asks for a fill. Draw asks the SkeletonAnimation for its skeleton, which poses it if
 * needed, then combines the object's, bone's and attachment's placements into one matrix per slot.
 * Sprites are remembered per slot in each component, while the white copies sit in one static
 * table tied to a single SDL renderer at a time.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>

namespace engine::anim {
namespace {

// SDL can only darken with a tint, so a flash draws a white copy of each picture (same alpha) over the
// normal one. Copies are made on the first flash of a picture and kept for the renderer's life.
struct FlashTextures {
    SDL_Renderer* owner = nullptr;
    std::map<std::string, SDL_Texture*, std::less<>> byImage;
};

FlashTextures& Flash() {
    static FlashTextures flash;
    return flash;
}

SDL_Texture* WhiteCopy(SDL_Renderer* renderer, const std::string& image) {
    FlashTextures& f = Flash();
    // Textures belong to the SDL renderer that made them, so a different one empties the table
    // first.
    if (f.owner != renderer) {
        SkeletonRenderer::ReleaseFlashTextures();
        f.owner = renderer;
        render::Renderer::AddTeardownHook(&SkeletonRenderer::ReleaseFlashTextures);
    }
    if (auto it = f.byImage.find(image); it != f.byImage.end()) return it->second;
    SDL_Texture* texture = nullptr;
    const std::string file = (Paths::ArtPath() / (image + ".png")).string();
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                // The pitch is in bytes and may exceed the width times 4, so the row is found on a
                // byte pointer.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
                // Sets red, green and blue to full and leaves alpha alone: 0x80204060 becomes
                // 0x80FFFFFF.
                for (int x = 0; x < argb->w; ++x) row[x] |= 0x00FFFFFFu;
            }
            SDL_UnlockSurface(argb);
            texture = SDL_CreateTextureFromSurface(renderer, argb);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(loaded);
    }
    if (!texture) Log::Warning(fmt::format("No flash copy of the picture '{}'", image));
    f.byImage.emplace(image, texture);  // a failure is remembered too: warned once
    return texture;
}

}  // namespace

void SkeletonRenderer::ReleaseFlashTextures() {
    FlashTextures& f = Flash();
    for (auto& [name, texture] : f.byImage)
        if (texture) SDL_DestroyTexture(texture);
    f.byImage.clear();
    // With the owner null, the next flash takes ownership afresh and adds the teardown hook again.
    f.owner = nullptr;
}

void SkeletonRenderer::Awake() {
    if (!_animation) _animation = gameObject().GetComponent<SkeletonAnimation>();
}

void SkeletonRenderer::Draw(const render::DrawContext& context) {
    if (!_animation) _animation = gameObject().GetComponent<SkeletonAnimation>();
    if (!_animation) return;
    Skeleton& skeleton = _animation->skeleton();
    const auto& slots = skeleton.slots();
    if (_sprites.size() != slots.size()) _sprites.assign(slots.size(), Cached{});
    const float fill = std::clamp(_material.GetFloat(kFillPhase), 0.0f, 1.0f);
    const Matrix2D toWorld = _animation->transform().localToWorld();
    const Color tint = skeleton.color;

    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        const RegionAttachment* a = slot.attachment();
        if (!a) continue;
        Cached& cached = _sprites[i];
        // The sprite is looked up only when the slot shows another attachment than last time; a
        // null result is kept too.
        if (cached.attachment != a) {
            cached.attachment = a;
            cached.sprite = render::SpriteAtlas::Get(a->image);
        }
        if (!cached.sprite) continue;
        const Color color = tint * slot.color;
        if (color.a <= 0.0f) continue;
        // Read right to left: picture to bone, bone to skeleton, skeleton to world.
        const Matrix2D m = toWorld * slot.bone().world() * a->local;
        const float hw = a->width * 0.5f, hh = a->height * 0.5f;
        context.DrawSpriteRect(*cached.sprite, m, -hw, -hh, hw, hh, 0.0f, 0.0f, 1.0f, 1.0f, color);
        if (fill <= 0.0f) continue;
        SDL_Texture* white = WhiteCopy(context.renderer.sdl(), a->image);
        if (!white) continue;
        const Matrix2D screen = context.view * m;
        auto P = [&](float x, float y) {
            const Vector2 p = screen.Apply({x, y});
            return SDL_FPoint{p.x, p.y};
        };
        // Starts at the picture's top left: y points up here while v runs down the texture, so +hh
        // pairs with v 0.
        const SDL_FPoint pos[4] = {P(-hw, hh), P(hw, hh), P(hw, -hh), P(-hw, -hh)};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The overlay's alpha follows the fill: color.a 0.5 and fill 0.5 pass 0.25 to Tint, so a
        // faded slot gets an equally faded flash.
        context.renderer.AddQuad(white, pos, uv, context.Tint({1.0f, 1.0f, 1.0f, color.a * fill}));
    }
}

}  // namespace engine::anim
