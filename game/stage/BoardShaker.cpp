/*
 * Shakes the layers with a coroutine that sets a random offset at a fixed interval and puts them
 * back at rest when the duration is over. A skill without an entry in the shake data starts
 * nothing, though it still ends a running shake.
 */
#include "game/stage/BoardShaker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

const ShakeInfo* ShakeBoardData::Find(Enum_SkillType type) const {
    for (const ShakeInfo& info : shakeInfos)
        if (info.target == type) return &info;
    return nullptr;
}

void BoardShaker::Shake(Enum_SkillType type) {
    if (runningShake.IsRunning()) {
        StopCoroutine(runningShake);
        // A stopped coroutine does not reach its own reset, so the layers are put back here.
        SetPosition(0, 0);
    }
    if (const ShakeInfo* info = shakeData.Find(type)) runningShake = StartCoroutine(shaking(*info), "shaking");
}

void BoardShaker::SetPosition(float x, float y) {
    for (std::size_t i = 0; i < listShakeTargets.size(); ++i) {
        engine::Transform* layer = listShakeTargets[i].get();
        if (layer == nullptr) continue;
        // Layer 2 rests at 48.2, so an offset of 0.5 puts it at 48.7; z is kept.
        layer->SetLocalPosition({static_cast<float>(i) * LayerSpacing + x, y, layer->localPosition().z});
    }
}

engine::Routine BoardShaker::shaking(ShakeInfo info) {
    float elapsed = 0;
    float sinceOffset = shakeData.shakeFrequency;  // the first frame shakes at once
    if (info.delay > 0) co_await engine::WaitForSeconds(info.delay);
    for (;;) {
        // The delay is not counted, since elapsed grows only inside this loop.
        if (elapsed > info.duration) {
            SetPosition(0, 0);
            co_return;
        }
        if (sinceOffset >= shakeData.shakeFrequency) {
            SetPosition(engine::Random::Range(-info.shakeFactor.x, info.shakeFactor.x),
                        engine::Random::Range(-info.shakeFactor.y, info.shakeFactor.y));
            sinceOffset = 0;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime;
        sinceOffset += engine::Time::deltaTime;
    }
}
