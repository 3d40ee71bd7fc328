#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameCatchUp.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class BaseCharacter;

namespace engine::ui {
class Image;
}

/// An HP bar that follows a character: the hero's stays at his place on screen, a monster's rides above it
/// and removes itself when the monster is gone.
class HpGauge final : public engine::Component {
public:
    /// Fill amount 0..1 is the HP fraction.
    engine::Ref<engine::ui::Image> _imgSlider;
    engine::Ref<engine::GameObject> _targetObject;
    engine::Ref<BaseCharacter> _targetCharacter;
    bool _isSet = false;
    engine::Vector3 _vectorGap;
    bool _isMainCharacter = false;
    float _maxHp = 0;
    engine::Vector3 _originalPosition;

    /// Binds to the character, `vec` above it (world units).
    void SetTargetObjectValue(BaseCharacter* character, engine::Vector3 vec, bool isMainCharacter = false);
    void SetMaxHpValue();
    void SetNormalStagePosition();
    /// The camera shifts right on boss fights; the hero's gauge shifts left with it.
    void SetBossStagePosition();

    /// Fill of the bar (for tests and the screen).
    float Fill() const;

    void LateUpdate() override;
    void OnDisable() override;

    static constexpr float BossShift = -2.4f;
    /// UI units per world unit.
    static constexpr float UiScale = 100.0f;

private:
    /// A monster's bar rides above it.
    void Follow();

    engine::FrameCatchUp _followWhenDrawn;
};
