#pragma once

#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Entry points of the fluent builder.
class UiBuilder final {
public:
    /// A root canvas object (camera-attached, 1080 × 1920).
    static UiNode Canvas(std::string name, const UiStyle& style = UiStyle::Default());
    /// Continues building on an existing UI object.
    static UiNode Wrap(GameObject* object, const UiStyle& style = UiStyle::Default());
    /// A template whose root is a UI object, for cells and panels built by Instantiate.
    static void RegisterTemplate(std::string id, std::function<void(GameObject& root)> build);
};

}  // namespace engine::ui
