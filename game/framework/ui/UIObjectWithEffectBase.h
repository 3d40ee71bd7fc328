#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ui/UIEffectPlayer.h"
#include "game/framework/ui/UIObjectBase.h"

#include <functional>

namespace TrellFramework {

/// A panel that opens and closes with a short punch of its scale and, when set, a particle effect.
class UIObjectWithEffectBase : public UIObjectBase {
public:
    /// Run right after the open / close animation starts (not when it ends); may be empty.
    std::function<void()> eventOpenAnimationEnd;
    std::function<void()> eventCloseAnimationEnd;

    void UIOpen() override;
    void UIClose() override;
    /// Kills the tweens on this transform, sets the scale to 1 and punches it.
    virtual void PlayOpenAnimation(const std::function<void()>& endAnimation);
    /// The same punch, over whatever tween still runs.
    virtual void PlayCloseAnimation(const std::function<void()>& endAnimation);

    /// Plays `effect` (never returned to the pool by itself) and runs `effectPlayEnd` once its duration has
    /// passed; a newer call replaces the older one, whose callback then never runs. A missing effect runs
    /// the callback at once. `autoReturnEffectPool` is not forwarded: both open and close pass false.
    void PlayEffect(const engine::Ref<UIEffectPlayer>& effect, bool autoReturnEffectPool,
                    std::function<void()> effectPlayEnd = {});

    bool IsEffectRunning() const { return currentRoutine.IsRunning(); }

protected:
    engine::Ref<UIEffectPlayer> openEffect;
    engine::Ref<UIEffectPlayer> closeEffect;

private:
    engine::Routine CoPlayEffect(engine::Ref<UIEffectPlayer> effect, std::function<void()> effectPlayEnd);

    engine::RoutineHandle currentRoutine;
};

}  // namespace TrellFramework
