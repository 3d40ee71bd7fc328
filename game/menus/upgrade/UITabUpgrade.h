#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/UpgradeAdvice.h"
#include "game/rules/UpgradePurchase.h"
#include "game/player/RecordRef.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
struct Prefab;
class Transform;
namespace ui {
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class IStageServices;
class UserData;

/// The Upgrade tab: the stat upgrades (one row each of StatUpgrades: attack power, maximum HP, HP recovery)
/// bought with coins, one level per tap or repeated while a button is held (faster and faster, down to one a frame). A stat's button shows only
/// while its price is affordable; with nothing affordable the tab asks for the coin bonus. A hand points at
/// the row that helps most against the next dragon (UpgradeAdvice).
class UITabUpgrade final : public engine::Component {
public:
    static constexpr float RepeatInterval = 0.3f;
    static constexpr float RepeatStep = 0.03f;
    static constexpr float CheckSeconds = 1.0f;

    /// The player record; empty: the data manager's.
    RecordRef userData;
    engine::Ref<BotUIController> botUIController;

    /// The widgets and hold state of one stat's row, in the order of StatUpgrades.
    struct Row {
        engine::Ref<engine::ui::Text> cur, lv, next;
        std::array<engine::Ref<engine::ui::Text>, 2> price;
        engine::Ref<engine::GameObject> button;
        /// Parent of the upgrade effect.
        engine::Ref<engine::Transform> icon;
        /// The hand and its caption, shown on the advised row only.
        engine::Ref<engine::GameObject> advice;
        /// The button is held; seconds since the last repeat; the current repeat interval.
        bool click = false;
        float gap = 0;
        float interval = RepeatInterval;
    };
    std::array<Row, StatUpgrades::Count> _rows;
    /// The upgrade effect; empty: the registered "fx/upgrade_flash".
    const engine::Prefab* _fxUpgrade = nullptr;
    /// The dragon of a boss stage, as the battle makes it; unset: no hand.
    std::function<UpgradeAdvice::Dragon(int stage)> dragonAt;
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
    /// The stat the hand points at now; empty while there is no dragon to judge against.
    std::optional<UpgradePurchase::Stat> Advised() const;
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
    Row& RowOf(UpgradePurchase::Stat stat) { return _rows[static_cast<std::size_t>(stat)]; }
    void WriteTexts(UpgradePurchase::Stat stat);
    void ShowAdvice();
    void PlayUpgradeEffect(engine::Transform* icon);
    UserData* User() const;
    IStageServices* Stage() const;
};
