#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

/// The burst a bottom-menu button shows the first time it is seen unlocked: a gold ring flares out and
/// fades over a soft glow while the button's icon punches, then the effect hides itself. Showing its object
/// plays it.
class MenuUnlockEffect final : public engine::Component {
public:
    static constexpr float DurationSeconds = 1.4f;

    engine::Ref<engine::ui::Image> ring;
    engine::Ref<engine::ui::Image> glow;
    /// The button's icon, which punches.
    engine::Ref<engine::Transform> icon;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideWhenDone();
};
