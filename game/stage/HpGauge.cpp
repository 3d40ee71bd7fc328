/*
 * Binds a bar to a character and, late in each frame, sets its fill to remaining HP over maximum
 * HP. SetTargetObjectValue has to come first, since LateUpdate does nothing until it has set
 * `_isSet`. Once the character is gone or the fill reaches 0, a main character's bar is only
 * deactivated, any other is destroyed.
 */
#include "game/stage/HpGauge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/characters/BaseCharacter.h"

void HpGauge::SetTargetObjectValue(BaseCharacter* character, engine::Vector3 vec, bool isMainCharacter) {
    _targetCharacter = character;
    _targetObject = character != nullptr ? &character->gameObject() : nullptr;
    _isMainCharacter = isMainCharacter;
    _isSet = true;
    _maxHp = character != nullptr ? character->GetMaxHp() : 0;
    if (engine::ui::Image* image = _imgSlider.get()) image->SetFillAmount(1.0f);
    if (character != nullptr) {
        character->_hpGauge = this;
        character->_hpGaugeObject = &gameObject();
    }
    _vectorGap = vec;
    transform().SetPosition(transform().position() + vec);
    // Replaces the position set just above; a main character's bar keeps that one, its own place
    // moved by `vec`.
    if (!isMainCharacter && character != nullptr) transform().SetPosition(character->transform().position() + vec);
}

// The maximum is cached at binding, so call this after it changes or the fill is measured against
// the old value.
void HpGauge::SetMaxHpValue() {
    if (BaseCharacter* character = _targetCharacter.get()) _maxHp = character->GetMaxHp();
}

void HpGauge::SetNormalStagePosition() { transform().SetLocalPosition(_vectorGap * UiScale); }

void HpGauge::SetBossStagePosition() {
    // With a gap of x = 0 the bar lands at local x = (0 - 2.4) * 100 = -240.
    transform().SetLocalPosition((_vectorGap + engine::Vector3{BossShift, 0.0f, 0.0f}) * UiScale);
}

float HpGauge::Fill() const {
    const engine::ui::Image* image = _imgSlider.get();
    return image != nullptr ? image->fillAmount() : 0.0f;
}

void HpGauge::Follow() {
    if (BaseCharacter* character = _targetCharacter.get())
        transform().SetPosition(character->transform().position() + _vectorGap);
}

// The armed callback holds `this`, so it is dropped when the bar is disabled.
void HpGauge::OnDisable() { _followWhenDrawn.Disarm(); }

// Late in the frame, after the characters moved and took their hits.
void HpGauge::LateUpdate() {
    if (!_isSet) return;
    BaseCharacter* character = _targetCharacter.get();
    if (character == nullptr || character->gameObject().IsDestroyQueued()) {
        if (_isMainCharacter)
            gameObject().SetActive(false);
        else
            engine::Destroy(&gameObject());
        return;
    }
    if (!_isMainCharacter) {
        // Where the bar stands is only seen: undrawn frames leave it to the next drawing.
        if (engine::FrameDrawing::Drawn())
            Follow();
        else
            _followWhenDrawn.Arm([this] { Follow(); });
    }
    // 30 HP left of 120 gives 0.25; a maximum of 0 gives 0 without dividing, which also removes
    // the bar below.
    const float fill = _maxHp > 0 ? character->GetRemainHp() / _maxHp : 0.0f;
    if (engine::ui::Image* image = _imgSlider.get()) image->SetFillAmount(fill);
    if (fill <= 0) {
        if (_isMainCharacter)
            gameObject().SetActive(false);
        else
            engine::Destroy(&gameObject());
    }
}
