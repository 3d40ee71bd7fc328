#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/RecordRef.h"

#include <string>

namespace engine {
struct Prefab;
namespace ui {
class Text;
}
}  // namespace engine

class UserData;

/// The level-up notice over the battlefield: the new level and, once crafting is open, which item level
/// can now be crafted.
class UILevelUp final : public engine::Component {
public:
    static constexpr const char* TemplateId = "UI_LevelUp";
    static constexpr float Seconds = 1.8f;

    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtDesc;
    RecordRef userData;

    /// The description for a player of that level: empty before stage 10 is passed.
    static std::string Description(int level, bool isOverStage10);

    void Awake() override;

    /// Registers the notice's template around the level-up burst `burst` (may be null) and returns it.
    static const engine::Prefab* RegisterTemplate(const engine::Prefab* burst);
};
