#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {
class SpriteRenderer;
}

/// The battlefield's background: tiles side by side (the shaken layers), each made of far, middle and ground
/// layers of one picture set. The far layers drift with the camera for depth.
class StageBackground final : public engine::Component {
public:
    struct Tile {
        engine::Ref<engine::render::SpriteRenderer> far;
        engine::Ref<engine::render::SpriteRenderer> mid;
        engine::Ref<engine::render::SpriteRenderer> ground;
        /// The ground mirrored below the picture, so the soil goes on when the camera dips with the hero.
        engine::Ref<engine::render::SpriteRenderer> deep;
    };
    std::vector<Tile> tiles;
    /// How much of the camera's movement the far and middle layers follow (0: none, 1: fixed on screen).
    float farFollow = 0.45f;
    float midFollow = 0.2f;

    /// Shows the picture set with this art id ("" shows nothing): its "_far", "_mid" and "_ground" layers,
    /// or the single picture when it has no layers.
    void SetPicture(std::string_view artId);
    const std::string& Picture() const { return _picture; }

    void LateUpdate() override;

private:
    std::string _picture;
};
