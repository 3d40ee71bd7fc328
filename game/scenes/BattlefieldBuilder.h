#pragma once

#include "engine/core/Ref.h"
#include "game/battle/BattleHud.h"
#include "game/stage/ShakeBoardData.h"
#include "game/stage/StageBgData.h"
#include "game/stage/StageRelatedData.h"

class IBattleMenu;
class StageController;
class UserData;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// What the battlefield is wired to: the battle screen's widgets and menu, the UI-space parents of gauges
/// and flying icons, and the player record. Missing parents are made on the canvas.
struct BattlefieldWiring {
    BattleHud hud;
    IBattleMenu* botMenu = nullptr;
    engine::Ref<engine::Transform> hudObject;
    engine::Ref<engine::Transform> earnEffectField;
    UserData* userData = nullptr;
    /// The stage tables, read before the scene is built (a missing one stops start-up with a message).
    StageRelatedData related;
    StageBgData backgrounds;
    ShakeBoardData shakes;
};

/// The battle's world: the layered background, the character area, the camera follow and the stage
/// controller with its templates and tables.
class BattlefieldBuilder final {
public:
    /// The camera sits this far above the hero, so the field fills the band between the stage bar and the
    /// skill deck.
    static constexpr float CameraRise = 0.5f;
    /// Background placement: the pictures' bottom edge, so that their grass line runs just above the back
    /// row monsters walk on (y up to 3); the soil goes on below as a flat fill. The pictures are shown at
    /// their own size, which the software renderer copies without scaling.
    static constexpr float BackgroundBottom = -1.9f;
    static constexpr int BackgroundTiles = 3;

    /// Fills `battlefield` and returns its stage controller (nullptr when the tables cannot be read).
    static StageController* Build(engine::GameObject& battlefield, const BattlefieldWiring& wiring);
    /// The debug panel (--debug): go to a stage, add coins, save now, level up.
    static void BuildDebugPanel(StageController& stage);
};
