#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Children side by side, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    /// Children take the full inner height.
    void SetStretchChildren(bool v) { _stretch = v; }

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    bool _stretch = false;
};

}  // namespace engine::ui
