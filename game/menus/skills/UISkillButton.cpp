#include "game/menus/skills/UISkillButton.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

void UISkillButton::ClickButton() {
    StopAnimation();
    engine::Transform& face = animation ? animation->transform() : transform();
    _punch = engine::anim::DOPunchScale(face, {PunchScale, PunchScale, 0.0f}, PunchSeconds, 8, 0.6f);

    if (fxClick) {
        fxClick->SetActive(true);
        // The flash blooms out of the button and fades; it is hidden a second after the press.
        engine::Transform& flash = fxClick->transform();
        flash.SetLocalScale({0.7f, 0.7f, 1.0f});
        _flashScale = engine::anim::DOScale(flash, 1.35f, FlashSeconds).SetEase(engine::anim::Ease::OutQuad);
        if (auto* image = fxClick->GetComponent<engine::ui::Image>()) {
            engine::Color c = image->color();
            c.a = 1.0f;
            image->SetColor(c);
            _flashFade = engine::anim::DOFade(*image, 0.0f, FlashSeconds).SetEase(engine::anim::Ease::InQuad);
        }
        StopCoroutine(HideFxClickName);
        StartCoroutine(HideFxClick(), HideFxClickName);
    }
    AudioManager::PlayEffect(SoundCommon::SFX_SKILL_USE);
}

void UISkillButton::StopAnimation() {
    // A press during the last one's punch starts it over from the button's rest size.
    if (_punch.IsActive()) _punch.Kill(true);
    _flashScale.Kill();
    _flashFade.Kill();
}

engine::Routine UISkillButton::HideFxClick() {
    co_await engine::WaitForSeconds(FxClickSeconds);
    if (fxClick) fxClick->SetActive(false);
}

void UISkillButton::OnDisable() {
    StopAnimation();
    if (fxClick) fxClick->SetActive(false);
}
