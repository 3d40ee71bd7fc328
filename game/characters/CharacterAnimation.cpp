#include "game/characters/CharacterAnimation.h"

#include "engine/anim/SkeletonAnimation.h"

void PlayCharacterAnimation(engine::anim::SkeletonAnimation* animation, std::string_view name, bool loop,
                            float timeScale) {
    if (animation == nullptr) return;
    if (engine::anim::TrackEntry* entry = animation->state().SetAnimation(0, name, loop)) entry->timeScale = timeScale;
}

void SetCharacterFillPhase(engine::anim::SkeletonAnimation* animation, float fillPhase) {
    if (animation == nullptr) return;
    // The skeleton has no white-fill material yet: the flash lightens towards a warm pink instead.
    const float keep = 1.0f - 0.6f * fillPhase;
    animation->SetColor(engine::Color{1.0f, keep, keep, animation->color().a});
}
