#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/RecordRef.h"

namespace engine {
struct Prefab;
class Transform;
namespace ui {
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UserData;

/// The dungeons tab: one cell per dungeon of the dungeon table, rebuilt every time the tab is shown so that
/// the cells' countdowns never outlive it.
class UITabDungeon final : public engine::Component {
public:
    /// The bottom menu it is built in: the tab protocol and the battle's services (Stage()).
    engine::Ref<BotUIController> botUIController;
    /// The cell template; empty: the registered dungeon cell.
    const engine::Prefab* _dungeonCell = nullptr;
    engine::Ref<engine::Transform> _dungeonCellField;
    /// The player record handed to the cells; empty: the data manager's.
    RecordRef userData;

    void SetData();
    void Close();
    void OnEnable() override;

    /// Its panel in the tab area `tabs`, registered in the bottom menu.
    static UITabDungeon* Build(engine::ui::UiNode& tabs, BotUIController& bot);
};
