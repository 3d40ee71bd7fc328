#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

/// The burst a bottom-menu button shows the first time it is seen unlocked: a gold ring flares out and
/// fades while the button's icon punches, then the effect hides itself. Showing its object plays it.
class MenuUnlockEffect final : public engine::Component {
public:
    static constexpr float DurationSeconds = 1.4f;

    /// The flaring ring (this object's image) and the icon that punches.
    engine::Ref<engine::ui::Image> ring;
    engine::Ref<engine::ui::Image> glow;
    engine::Ref<engine::Transform> icon;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    float Elapsed() const { return _elapsed; }

private:
    void Apply();
    float _elapsed = 0.0f;
};
