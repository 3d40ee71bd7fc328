#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

/// The lit look of a menu button whose tab is open: this object (a bright frame over the button) is shown,
/// and while it is the button's icon sits raised and a little larger.
class UITabButtonLit final : public engine::Component {
public:
    static constexpr float RaiseUnits = 14.0f;
    static constexpr float IconScale = 1.12f;

    engine::Ref<engine::Transform> icon;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(float dy);
    bool _raised = false;
};
