#pragma once

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

/// Pieces both scenes are built from.
class SceneCommon final {
public:
    /// "Main Camera", tagged as the main camera, at the default size (one unit = 100 canvas pixels).
    static engine::GameObject* CreateMainCamera();
    /// "Canvas": the 1080 × 1920 screen space attached to the main camera.
    static engine::GameObject* CreateCanvas();
    /// A label stretched over its parent, inset by `inset` UI units.
    static engine::ui::Text* CreateLabel(engine::GameObject& parent, std::string name, std::string text, int fontSize,
                                         float inset = 0.0f);
};
