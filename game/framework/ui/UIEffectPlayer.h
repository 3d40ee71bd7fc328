#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/fx/ParticleSystem.h"

#include <string>
#include <string_view>

namespace TrellFramework {

/// One particle effect shown on the interface. Made from the shared object pool it goes back there when
/// it ends (rewound, ready for the next spawn); otherwise it destroys its object.
class UIEffectPlayer final : public engine::Component {
public:
    using StopBehavior = engine::fx::ParticleSystemStopBehavior;

    /// Spawns the effect template `fx/<effectId>` from the pool under `parent`, plays it, and lets it return
    /// to the pool by itself when its duration is over. Null (logged by the pool) when there is no such effect.
    static UIEffectPlayer* SpawnFromPool(std::string_view effectId, engine::Transform* parent,
                                         engine::Vector3 localPosition = {});

    // ---- scene wiring ----
    /// The effect; may be missing (then playing does nothing and lasts 0 s).
    engine::Ref<engine::fx::ParticleSystem> particle;
    /// Play and stop the child effects together with the main one.
    bool playWithChild = true;
    /// Draw placement as the scene sets it; the canvas's hierarchy order is what draws UI effects.
    std::string layer;
    int sortingOrder = 0;

    /// Called by whoever spawns the effect from the pool.
    void PoolSetting(bool createFromPool, bool autoReturn);
    /// Plays it and returns its duration in seconds (0 without an effect); with `autoReturn` it recycles
    /// itself once that duration has passed.
    float PlayEffect(bool autoReturn);
    void StopEffect(StopBehavior stopBehavior = StopBehavior::StopEmittingAndClear);
    /// Stops a still-playing effect (and clears it), then recycles.
    void DoRecycleControl();
    /// Destroys the object, or, from the pool, rewinds the effect and hands the object back.
    void DoRecycle();

    bool IsPlayingEffect() const { return particle && particle->IsPlaying(); }
    bool CreatedFromPool() const { return _createdFromPool; }
    bool AutoReturnToPool() const { return _autoReturnToPool; }
    bool IsAutoReturnPending() const { return coAutoReturn.IsRunning(); }

    void Awake() override;

private:
    engine::Routine CoAutoReturn(float waitTime);

    bool _createdFromPool = false;
    bool _autoReturnToPool = false;
    engine::RoutineHandle coAutoReturn;
};

}  // namespace TrellFramework
