#pragma once

#include <string_view>

namespace engine::anim {
class SkeletonAnimation;
}

/// Plays `name` on track 0 of the character's skeleton (nothing without one).
void PlayCharacterAnimation(engine::anim::SkeletonAnimation* animation, std::string_view name, bool loop,
                            float timeScale = 1.0f);
/// The white flash of a hurt character: 0 is the normal look, 1 all white.
void SetCharacterFillPhase(engine::anim::SkeletonAnimation* animation, float fillPhase);
