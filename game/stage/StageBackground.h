#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameCatchUp.h"
#include "engine/core/Ref.h"

#include "engine/core/Color.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class GroundFill;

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
    };
    std::vector<Tile> tiles;
    /// The soil below the pictures, coloured like each picture set's ground.
    engine::Ref<GroundFill> soil;
    std::map<std::string, engine::Color, std::less<>> soilColors;
    /// How much of the camera's movement the far and middle layers follow (0: none, 1: fixed on screen).
    float farFollow = 0.45f;
    float midFollow = 0.2f;
    /// Three layers with depth, or the single composite picture (one opaque copy: cheaper to draw).
    bool layered = false;

    /// Shows the picture set with this art id ("" shows nothing): its "_far", "_mid" and "_ground" layers
    /// when layered, else the single picture.
    void SetPicture(std::string_view artId);
    const std::string& Picture() const { return _picture; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    /// The far and middle layers drift with the camera.
    void Drift();

    std::string _picture;
    engine::FrameCatchUp _driftWhenDrawn;
};
