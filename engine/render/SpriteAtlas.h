#pragma once

#include "engine/render/Sprite.h"

#include <string_view>

namespace engine::render {

class Texture;
class Renderer;

/// Sprites and textures by art id ("ui/panel", "icons/coin"): the picture's path under assets/art without
/// its extension, read from the rasterised PNGs in Paths::ArtPath(). Slice borders come from
/// assets/art/slices.json. Everything loaded stays for the run.
class SpriteAtlas final {
public:
    /// The whole picture as a sprite (pivot centre, 100 pixels per unit); nullptr when there is no such
    /// picture (logged once per id).
    static const Sprite* Get(std::string_view artId);
    /// Same, with a pivot of its own (world sprites standing on their feet: (0.5, 0)).
    static const Sprite* Get(std::string_view artId, Vector2 pivot);
    static Texture* GetTexture(std::string_view artId);
    static bool Has(std::string_view artId);
    /// Drops uploaded textures (the renderer is being destroyed); sprites stay valid.
    static void ReleaseTextures();
    /// Forgets everything (tests that change the art folder). Sprites handed out before become invalid.
    static void Clear();
};

}  // namespace engine::render
