#pragma once

#include "game/framework/ui/UIObjectWithEffectBase.h"

#include <string>

namespace engine {
class GameObject;
}

namespace TrellFramework {

/// Gives any panel the opening punch each time it is shown, and, when `burstEffectId` is set, a particle
/// burst from the shared pool behind it (it returns to the pool when it is over). Add it to the
/// panel's root object while it is built (hidden): `UIPanelPunch::AddTo(*panel, "popup_burst")`.
class UIPanelPunch final : public UIObjectWithEffectBase {
public:
    /// An effect of assets/fx in UI units; empty: the punch alone.
    std::string burstEffectId;

    static UIPanelPunch* AddTo(engine::GameObject& panel, std::string burstEffectId = {});

    void OnEnable() override;
    /// Hidden mid-punch: shown again at its own size.
    void OnDisable() override;
    void UIOpen() override;
};

}  // namespace TrellFramework
