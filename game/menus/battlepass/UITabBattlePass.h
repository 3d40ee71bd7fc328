#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/RecordRef.h"

#include <vector>

namespace engine {
class Transform;
namespace ui {
class ScrollRect;
class Slider;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UIBattlePassCell;
class UserData;

/// The battle-pass tab: the kills toward the current goal, and one cell per goal, rebuilt each time the
/// tab is shown and scrolled so the current goal is in view.
class UITabBattlePass final : public engine::Component {
public:
    static constexpr const char* RefreshName = "UpdateGaugeRoutine";

    RecordRef userData;
    engine::Ref<BotUIController> botUIController;

    /// The scroll list's content the cells go under.
    engine::Ref<engine::Transform> listView;
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> txtSlider;
    int nextGoalValue = -1;
    std::vector<engine::Ref<UIBattlePassCell>> uiBattlePassCells;

    void SetData();
    void SetGaugeValue();
    void UpdateGauge();
    void AfterClaim();
    void Close();
    /// The cell of step `idx` (0-based), if built.
    UIBattlePassCell* Cell(int idx) const;

    void OnEnable() override;
    void Update() override;

    static UITabBattlePass* Build(engine::ui::UiNode& tabs, BotUIController& bot);

private:
    engine::Routine UpdateGaugeRoutine();
    void RestartRefresh();
    void ScrollToCurrent();
    UserData* User() const;

    bool _pendingSetData = false;
};
