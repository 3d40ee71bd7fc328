#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
namespace render {
class Sprite;
}
namespace ui {
class Image;
}
}  // namespace engine

/// The crafting effect over a recipe cell: a gold flash with the item being made in its middle.
class RecipeMaking final : public engine::Component {
public:
    static constexpr const char* TemplateId = "Fx_RecipeMaking";
    /// Seconds the effect lives.
    static constexpr float Seconds = 0.9f;

    engine::Ref<engine::ui::Image> imageItem;

    void SetImageItem(const engine::render::Sprite* sprite);

    /// Registers the effect's template (once per run; the battle screen's builder calls it).
    static void RegisterTemplate();
};
