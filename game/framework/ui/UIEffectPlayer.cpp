/*
 * Plays a particle effect and disposes of its object afterwards. A timed auto-return, StopEffect
 * and direct calls all end in DoRecycle, which destroys the object or hands it back to the pool
 * depending on what PoolSetting stored.
 */
#include "game/framework/ui/UIEffectPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ObjectPool.h"

#include <fmt/format.h>

namespace TrellFramework {

UIEffectPlayer* UIEffectPlayer::SpawnFromPool(std::string_view effectId, engine::Transform* parent,
                                              engine::Vector3 localPosition) {
    engine::GameObject* object = engine::fx::ObjectPool::Spawn(fmt::format("fx/{}", effectId), parent, localPosition);
    if (!object) return nullptr;
    auto* player = object->GetComponent<UIEffectPlayer>();
    if (!player) player = object->AddComponent<UIEffectPlayer>();
    // Set before playing, since recycling an object not marked as pooled destroys it.
    player->PoolSetting(true, true);
    player->PlayEffect(true);
    return player;
}

void UIEffectPlayer::Awake() {
    if (!particle) particle = gameObject().GetComponent<engine::fx::ParticleSystem>();
}

// PlayEffect follows its own autoReturn argument, not the value stored here.
void UIEffectPlayer::PoolSetting(bool createFromPool, bool autoReturn) {
    _createdFromPool = createFromPool;
    _autoReturnToPool = autoReturn;
}

float UIEffectPlayer::PlayEffect(bool autoReturn) {
    if (!particle) return 0.0f;
    particle->gameObject().SetActive(true);
    particle->Play(playWithChild);
    const float duration = particle->duration();
    if (autoReturn) coAutoReturn = StartCoroutine(CoAutoReturn(duration), "CoAutoReturn");
    return duration;
}

engine::Routine UIEffectPlayer::CoAutoReturn(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    // Cleared first: recycling stops a pending auto-return, and this one is no longer pending.
    coAutoReturn = {};
    DoRecycleControl();
}

void UIEffectPlayer::StopEffect(StopBehavior stopBehavior) {
    if (particle) particle->Stop(playWithChild, stopBehavior);
    DoRecycleControl();
}

void UIEffectPlayer::DoRecycleControl() {
    // IsPlayingEffect() is true only when particle is set, so the call needs no check of its own.
    if (IsPlayingEffect()) particle->Stop(playWithChild, StopBehavior::StopEmittingAndClear);
    DoRecycle();
}

void UIEffectPlayer::DoRecycle() {
    if (!_createdFromPool) {
        engine::Destroy(&gameObject());
        return;
    }
    // A timer left running would recycle the object again after the pool had given it to someone
    // else: stopped 1 s into a 3 s effect, it would still fire 2 s later.
    if (coAutoReturn.IsRunning()) StopCoroutine(coAutoReturn);
    coAutoReturn = {};
    if (particle) particle->Rewind(playWithChild);
    engine::fx::ObjectPool::Recycle(&gameObject());
}

}  // namespace TrellFramework
