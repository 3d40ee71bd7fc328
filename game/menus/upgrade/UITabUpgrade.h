#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/UpgradePurchase.h"

#include <array>

namespace engine {
class GameObject;
class Prefab;
class Transform;
namespace ui {
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UserData;

/// The Upgrade tab: attack power, maximum HP and HP recovery bought with coins, one level per tap or
/// repeated while a button is held (faster and faster, down to one a frame). A stat's button shows only
/// while its price is affordable; with nothing affordable the tab asks for the coin bonus.
class UITabUpgrade final : public engine::Component {
public:
    static constexpr float RepeatInterval = 0.3f;
    static constexpr float RepeatStep = 0.03f;
    static constexpr float CheckSeconds = 1.0f;

    /// The player record; empty: the data manager's.
    UserData* userData = nullptr;
    engine::Ref<BotUIController> botUIController;

    engine::Ref<engine::ui::Text> _txtCurPower, _txtLvPower;
    std::array<engine::Ref<engine::ui::Text>, 2> _txtPricePower;
    engine::Ref<engine::ui::Text> _txtAmountNextPower;
    engine::Ref<engine::ui::Text> _txtCurHp, _txtLvHp;
    std::array<engine::Ref<engine::ui::Text>, 2> _txtPriceHp;
    engine::Ref<engine::ui::Text> _txtAmountNextHp;
    engine::Ref<engine::ui::Text> _txtCurRecovery, _txtLvRecovery;
    std::array<engine::Ref<engine::ui::Text>, 2> _txtPriceRecovery;
    engine::Ref<engine::ui::Text> _txtAmountNextRecovery;
    engine::Ref<engine::GameObject> _btnPower, _btnHp, _btnRecovery;
    engine::Ref<engine::Transform> _iconPower, _iconHp, _iconRecovery;
    /// The upgrade effect; empty: the registered "fx/upgrade_flash".
    const engine::Prefab* _fxUpgrade = nullptr;
    bool _clickPower = false, _clickHp = false, _clickRecovery = false;
    float _gapClickPower = 0, _gapClickHp = 0, _gapClickRecovery = 0;
    float _gapClickP = RepeatInterval, _gapClickH = RepeatInterval, _gapClickR = RepeatInterval;
    bool _enoughCoin = true;
    float elapsed = 0;

    void ClickUpgradePower() { Upgrade(UpgradePurchase::Stat::Power); }
    void ClickUpgradeHp() { Upgrade(UpgradePurchase::Stat::Hp); }
    void ClickUpgradeRecovery() { Upgrade(UpgradePurchase::Stat::Recovery); }
    void PointerDownPower() { PointerDown(UpgradePurchase::Stat::Power); }
    void PointerDownHp() { PointerDown(UpgradePurchase::Stat::Hp); }
    void PointerDownRecovery() { PointerDown(UpgradePurchase::Stat::Recovery); }
    void PointerUpPower() { PointerUp(UpgradePurchase::Stat::Power); }
    void PointerUpHp() { PointerUp(UpgradePurchase::Stat::Hp); }
    void PointerUpRecovery() { PointerUp(UpgradePurchase::Stat::Recovery); }

    /// Resets the hold state and fills every text; runs whenever the tab is shown.
    void SetDefaultValue();
    /// Shows each button while its upgrade is affordable; with none affordable, offers the coin bonus.
    void CheckButtonStatus();
    void Close();

    /// One upgrade of `stat` when affordable (a tap, or a repeat while held).
    void Upgrade(UpgradePurchase::Stat stat);
    void PointerDown(UpgradePurchase::Stat stat);
    void PointerUp(UpgradePurchase::Stat stat) { RowOf(stat).click = false; }

    void OnEnable() override;
    void Update() override;

    /// Its panel in the tab area `tabs`, registered in the bottom menu.
    static UITabUpgrade* Build(engine::ui::UiNode& tabs, BotUIController& bot);

private:
    /// The widgets and hold state of one stat.
    struct Row {
        engine::Ref<engine::ui::Text>& cur;
        engine::Ref<engine::ui::Text>& lv;
        std::array<engine::Ref<engine::ui::Text>, 2>& price;
        engine::Ref<engine::ui::Text>& next;
        engine::Ref<engine::GameObject>& button;
        engine::Ref<engine::Transform>& icon;
        bool& click;
        float& gap;
        float& interval;
    };
    Row RowOf(UpgradePurchase::Stat stat);
    void WriteTexts(UpgradePurchase::Stat stat);
    void PlayUpgradeEffect(engine::Transform* icon);
    UserData* User() const;
};
