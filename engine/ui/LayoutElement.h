#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Per child: leave it out of its parent's layout, or give it a size the layout should use.
class LayoutElement final : public Component {
public:
    bool ignoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool v) { _ignore = v; }
    float preferredWidth() const { return _preferredWidth; }   // < 0: the child's own width
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredSize(float w, float h) {
        _preferredWidth = w;
        _preferredHeight = h;
    }

private:
    bool _ignore = false;
    float _preferredWidth = -1, _preferredHeight = -1;
};

}  // namespace engine::ui
