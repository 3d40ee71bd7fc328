#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>

namespace engine {
class GameObject;
namespace ui {
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class UICellHero;

class BotUIController;

/// The hero information panel, reached from the Equipment tab: the heroes as cells and the selected one's
/// name and base values.
class UITabHero final : public engine::Component {
public:
    /// The bottom menu the Equipment tab is in.
    engine::Ref<BotUIController> botUIController;
    static constexpr std::size_t HeroCount = 3;

    engine::Ref<engine::ui::Text> _txtHeroName;
    engine::Ref<engine::ui::Text> _txtBasePowerValue;
    engine::Ref<engine::ui::Text> _txtBaseHpValue;
    engine::Ref<engine::ui::Text> _txtBaseRecoveryValue;
    engine::Ref<engine::GameObject> _areaHeroImage;
    engine::Ref<engine::GameObject> _btnBuy;
    engine::Ref<engine::GameObject> _btnSelect;
    int _selectedIdx = 0;
    std::array<engine::Ref<UICellHero>, HeroCount> _cells;

    void ClickHero(int idx);
    void ClickSelect();
    void ClickBuy();
    void SetText();
    /// Back to the Equipment tab under it.
    void Close();

    void OnEnable() override;

    /// Builds the panel, hidden, over the Equipment tab's panel `over`.
    static UITabHero* Build(engine::ui::UiNode& over, BotUIController& bot);
};
