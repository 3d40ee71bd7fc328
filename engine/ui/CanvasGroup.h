#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Fades a whole subtree and switches its interaction: alpha multiplies everything drawn below it,
/// blocksRaycasts false lets the pointer pass through (a dragged icon must not hide the slot under it),
/// interactable false disables the widgets below.
class CanvasGroup final : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    /// Stops the groups above from applying here.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    /// Whether the groups above `object` (itself included) leave it interactable.
    static bool AllowsInteraction(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
