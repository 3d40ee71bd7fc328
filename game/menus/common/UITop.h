#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/RecordRef.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UserData;

/// The top bar: the settings toggle, the rebirth button (locked until stage 31) with its progress gauge,
/// and the battle-pass button with its kill-count gauge, refreshed once a second while the bar is shown.
class UITop final : public engine::Component {
public:
    /// The stage from which the rebirth gauge is full.
    static constexpr int RebirthGaugeStage = 31;
    static constexpr float BattlePassRefreshSeconds = 1.0f;

    // ---- scene wiring ----
    /// The player record; empty: the data manager's.
    RecordRef userData;
    /// The bottom menu the rebirth and battle-pass buttons toggle through; empty: BotUIController::Instance.
    engine::Ref<BotUIController> botUIController;

    /// The settings popup while it is open (absent once it has gone).
    engine::Ref<engine::GameObject> _objSettings;
    engine::Ref<engine::GameObject> objBattlePassAlert;
    engine::Ref<engine::ui::Image> imgBattlePassGauge;
    engine::Ref<engine::ui::Text> txtBattlePassCount;
    /// Enabled only while a battle-pass reward is due.
    engine::Ref<engine::Component> animBattlePass;
    engine::Ref<engine::GameObject> objRebirthAlert;
    engine::Ref<engine::ui::Button> btnRebirth;
    engine::Ref<engine::GameObject> objRebirthLock;
    engine::Ref<engine::ui::Text> txtRebirthIcon;
    engine::Ref<engine::ui::Image> imgRebirthGauge;
    /// Whether the settings popup is open (false again as soon as it starts closing, however it closes).
    bool _isActiveSettings = false;

    /// Opens the settings popup, or closes it when open.
    void ClickSettings();
    void CloseSetting();
    void ClickRebirth();
    void ClickBattlePass();
    void SetRebirthIcon();
    void SetRebirthGauge();
    void SetRebirthAlert(bool isActive);
    void UpdateBattlePassGauge();

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine CheckKillCount();
    void OpenSettings();
    BotUIController* Bot() const;
    UserData* User() const;
};
