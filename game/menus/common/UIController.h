#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Two old show/hide switches for the upgrade and skill panels; controls in the scene may be bound to them.
class UIController final : public engine::Component {
public:
    /// The controller registered when it came alive; nullptr before.
    static UIController* Instance();

    engine::Ref<engine::GameObject> _tabUpgrade;
    engine::Ref<engine::GameObject> _tabSkill;

    void ShowTabUpgrade(bool isShow);
    void ShowTabSkill(bool isShow);

    void Awake() override;
    void OnDestroy() override;
};
