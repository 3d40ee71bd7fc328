/*
 * Opens and closes a panel with a scale punch and an optional particle effect. The two run
 * independently: the punch starts at once, while a coroutine times the effect, and one routine
 * handle serves both opening and closing.
 */
#include "game/framework/ui/UIObjectWithEffectBase.h"

#include "game/framework/ui/UIPunch.h"

namespace TrellFramework {

void UIObjectWithEffectBase::UIOpen() {
    if (openEffect) PlayEffect(openEffect, false);
    PlayOpenAnimation(eventOpenAnimationEnd);
}

void UIObjectWithEffectBase::UIClose() {
    if (closeEffect) PlayEffect(closeEffect, false);
    PlayCloseAnimation(eventCloseAnimationEnd);
}

void UIObjectWithEffectBase::PlayOpenAnimation(const std::function<void()>& endAnimation) {
    UIPunch::Play(transform(), true);
    if (endAnimation) endAnimation();
}

void UIObjectWithEffectBase::PlayCloseAnimation(const std::function<void()>& endAnimation) {
    UIPunch::Play(transform(), false);
    if (endAnimation) endAnimation();
}

void UIObjectWithEffectBase::PlayEffect(const engine::Ref<UIEffectPlayer>& effect, bool autoReturnEffectPool,
                                        std::function<void()> effectPlayEnd) {
    (void)autoReturnEffectPool;
    if (!effect) {
        if (effectPlayEnd) effectPlayEnd();
        return;
    }
    // Stops only the wait and its callback; the older effect itself is not stopped here.
    if (currentRoutine.IsRunning()) StopCoroutine(currentRoutine);
    currentRoutine = StartCoroutine(CoPlayEffect(effect, std::move(effectPlayEnd)), "CoPlayEffect");
}

// Parameters are taken by value so that the coroutine keeps its own copies across the wait, after
// the caller's are gone. An effect destroyed before the start counts as 0 s.
engine::Routine UIObjectWithEffectBase::CoPlayEffect(engine::Ref<UIEffectPlayer> effect,
                                                     std::function<void()> effectPlayEnd) {
    const float duration = effect ? effect->PlayEffect(false) : 0.0f;
    co_await engine::WaitForSeconds(duration);
    if (effectPlayEnd) effectPlayEnd();
}

}  // namespace TrellFramework
