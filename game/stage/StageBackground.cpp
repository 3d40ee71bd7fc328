/*
 * Puts one picture set on all tiles and shifts their far and middle layers sideways with the
 * camera. SetPicture chooses the sprites and the soil colour when the art id changes. LateUpdate
 * runs Drift at once on drawn frames and otherwise arms it for the next drawing.
 */
#include "game/stage/StageBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/GroundFill.h"

#include <string>

namespace {
// A null sprite switches the renderer off, so the far and middle layers of an earlier set vanish
// when a single picture follows.
void Show(const engine::Ref<engine::render::SpriteRenderer>& layer, const engine::render::Sprite* sprite) {
    if (engine::render::SpriteRenderer* r = layer.get()) {
        r->SetSprite(sprite);
        r->SetEnabled(sprite != nullptr);
    }
}
}  // namespace

void StageBackground::SetPicture(std::string_view artId) {
    // The same id returns early, so a change to layered, tiles or soilColors shows only once a
    // different id is set.
    if (artId == _picture) return;
    _picture = std::string(artId);
    using engine::render::SpriteAtlas;
    const engine::render::Sprite* far = nullptr;
    const engine::render::Sprite* mid = nullptr;
    const engine::render::Sprite* ground = nullptr;
    if (!artId.empty()) {
        const std::string id(artId);
        // Layers stand on their bottom edge, like the field drawn on them.
        if (layered && SpriteAtlas::Has(id + "_far") && SpriteAtlas::Has(id + "_mid") && SpriteAtlas::Has(id + "_ground")) {
            far = SpriteAtlas::Get(id + "_far", {0.5f, 0.0f});
            mid = SpriteAtlas::Get(id + "_mid", {0.5f, 0.0f});
            ground = SpriteAtlas::Get(id + "_ground", {0.5f, 0.0f});
        } else {
            // Without the complete set of three, the single picture takes the ground layer and the
            // other two stay null.
            ground = SpriteAtlas::Get(id, {0.5f, 0.0f});
        }
    }
    for (const Tile& tile : tiles) {
        Show(tile.far, far);
        Show(tile.mid, mid);
        Show(tile.ground, ground);
    }
    if (GroundFill* fill = soil.get()) {
        auto it = soilColors.find(artId);
        // An id with no listed colour gets alpha 0, which GroundFill does not draw.
        fill->color = it != soilColors.end() ? it->second : engine::Color{0, 0, 0, 0};
    }
}

void StageBackground::LateUpdate() {
    // The drift is only seen: undrawn frames leave it to the next drawing.
    if (engine::FrameDrawing::Drawn())
        Drift();
    else
        _driftWhenDrawn.Arm([this] { Drift(); });
}

void StageBackground::OnDisable() { _driftWhenDrawn.Disarm(); }

void StageBackground::Drift() {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (camera == nullptr) return;
    // Measured in this object's space. At x = 2 the default factors put the far layers at 0.9 and
    // the middle ones at 0.4.
    const float cameraX = transform().InverseTransformPoint(camera->transform().position()).x;
    for (const Tile& tile : tiles) {
        if (engine::render::SpriteRenderer* far = tile.far.get()) {
            engine::Vector3 p = far->transform().localPosition();
            far->transform().SetLocalPosition({cameraX * farFollow, p.y, p.z});
        }
        if (engine::render::SpriteRenderer* mid = tile.mid.get()) {
            engine::Vector3 p = mid->transform().localPosition();
            mid->transform().SetLocalPosition({cameraX * midFollow, p.y, p.z});
        }
    }
}
