#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/RecordRef.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
namespace anim {
class SkeletonAnimation;
}
namespace ui {
class UiNode;
}
}  // namespace engine

class UserData;

/// The hero as a menu shows him: his skeleton idling in a box of the panel, wearing the worn sword and
/// shield, with one object per aura of the aura table of which the worn one is shown.
class PreviewHero final : public engine::Component {
public:
    engine::Ref<engine::anim::SkeletonAnimation> _animation;
    /// One per aura table entry, in table order (made at the first showing).
    std::vector<engine::Ref<engine::GameObject>> objAuras;
    /// The player record; empty: the data manager's.
    RecordRef userData;

    /// The hero's equipment look on the preview skeleton.
    void ApplyNewSkin();
    /// Shows the worn aura's object alone (none for an id outside the table, 0 included).
    void ApplyAura();

    void OnEnable() override;

    /// Builds the preview into `box` (its feet at the box's lower part, `heroHeight` UI units tall).
    static PreviewHero* Build(engine::ui::UiNode& box, float heroHeight, UserData* user = nullptr);

private:
    UserData* User() const;
    void MakeAuras();

    engine::Ref<engine::Transform> _auraHolder;
};
