/*
 * Small helpers that let characters drive their skeleton without touching the animation classes;
 * both ignore a null animation.
 */
#include "game/characters/CharacterAnimation.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"

void PlayCharacterAnimation(engine::anim::SkeletonAnimation* animation, std::string_view name, bool loop,
                            float timeScale) {
    if (animation == nullptr) return;
    // The time scale is set on the new track entry, so it affects this animation and not the whole
    // skeleton.
    if (engine::anim::TrackEntry* entry = animation->state().SetAnimation(0, name, loop)) entry->timeScale = timeScale;
}

void SetCharacterFillPhase(engine::anim::SkeletonAnimation* animation, float fillPhase) {
    if (animation == nullptr) return;
    // Without a renderer on the same object nothing happens.
    if (auto* renderer = animation->gameObject().GetComponent<engine::anim::SkeletonRenderer>())
        renderer->material().SetFloat(engine::anim::SkeletonRenderer::kFillPhase, fillPhase);
}
