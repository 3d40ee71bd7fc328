#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

/// One skill button of the battle deck: the feedback of a successful cast (a punch of the button, a flash
/// over it and the skill-use sound). The deck plays it only when the stage controller accepted the cast.
class UISkillButton final : public engine::Component {
public:
    /// What the press animation moves (the button's face); empty: this object.
    engine::Ref<engine::GameObject> animation;
    /// The flash shown over the button for a second after a cast.
    engine::Ref<engine::GameObject> fxClick;

    static constexpr float FxClickSeconds = 1.0f;
    static constexpr float PunchSeconds = 0.3f;
    static constexpr float PunchScale = 0.18f;
    static constexpr float FlashSeconds = 0.45f;
    static constexpr const char* HideFxClickName = "HideFxClick";

    void ClickButton();
    /// The press animation runs.
    bool IsAnimationPlaying() const { return _punch.IsPlaying(); }

    void OnDisable() override;

private:
    engine::Routine HideFxClick();
    void StopAnimation();

    engine::anim::Tween _punch;
    engine::anim::Tween _flashScale;
    engine::anim::Tween _flashFade;
};
