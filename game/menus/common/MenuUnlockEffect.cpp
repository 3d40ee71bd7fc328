/*
 * Plays a one-shot effect each time its object is enabled. OnEnable sets the start state, launches
 * the tweens and starts a routine that deactivates the object after DurationSeconds; that in turn
 * runs OnDisable, which stops whatever is left. Ring, glow and icon are each optional.
 */
#include "game/menus/common/MenuUnlockEffect.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

using engine::anim::Ease;

void MenuUnlockEffect::OnEnable() {
    if (ring) {
        ring->transform().SetLocalScale({0.5f, 0.5f, 1});
        ring->SetAlpha(1.0f);
        engine::anim::DOScale(ring->transform(), 1.6f, DurationSeconds).SetEase(Ease::OutQuad);
        engine::anim::DOFade(*ring, 0.0f, DurationSeconds).SetEase(Ease::InQuad);
    }
    if (glow) {
        glow->SetAlpha(0.0f);
        engine::anim::DOFade(*glow, 0.6f, DurationSeconds * 0.35f).SetEase(Ease::OutSine);
        // Two fades share the glow's alpha, so the second waits for the first: up for 0.49 s, then
        // down for 0.91 s, together the full 1.4 s.
        engine::anim::DOFade(*glow, 0.0f, DurationSeconds * 0.65f).SetDelay(DurationSeconds * 0.35f).SetEase(Ease::InSine);
    }
    if (icon) {
        icon->SetLocalScale({1, 1, 1});
        engine::anim::DOPunchScale(*icon, {0.35f, 0.35f, 0}, DurationSeconds * 0.5f, 6, 0.6f);
    }
    StartCoroutine(HideWhenDone(), "HideWhenDone");
}

engine::Routine MenuUnlockEffect::HideWhenDone() {
    co_await engine::WaitForSeconds(DurationSeconds);
    gameObject().SetActive(false);
}

void MenuUnlockEffect::OnDisable() {
    if (ring) {
        engine::anim::DOKill(*ring);
        engine::anim::DOKill(ring->transform());
    }
    if (glow) engine::anim::DOKill(*glow);
    if (icon) {
        engine::anim::DOKill(*icon);
        // The icon belongs to the button and stays visible after the effect, so a punch cut short
        // must not leave it at an odd scale. Ring and glow need no reset here, since OnEnable sets
        // them again.
        icon->SetLocalScale({1, 1, 1});
    }
}
