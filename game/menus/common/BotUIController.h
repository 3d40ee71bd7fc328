#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/core/Action.h"
#include "game/model/EnumBotTab.h"
#include "game/battle/IBattleMenu.h"
#include "game/battle/IStageServices.h"
#include "game/player/RecordRef.h"

#include <array>
#include <cstddef>
#include <functional>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class UITop;
class UserData;

/// The bottom menu: owns the tab panels and switches them (one open at a time, the same call opens and
/// closes a tab), keeps the alert marks of the tabs, and locks the buttons of the tabs with an unlock stage
/// (BotTabs: Craft after stage 10, Skill and Dungeon after 20). Every tab opens and closes itself through it.
class BotUIController final : public engine::Component, public IBattleMenu {
public:
    static constexpr std::size_t TabCount = BotTabCount;
    static constexpr const char* Stage11FirstKey = "Stage11First";
    static constexpr const char* Stage21FirstKey = "Stage21First";

    /// The controller registered when it started; nullptr before.
    static BotUIController* Instance();

    // ---- scene wiring (the battle screen builder fills these) ----
    /// The player record; empty: the data manager's.
    RecordRef userData;
    /// Whether a dungeon run is in progress (tabs neither open nor close then); empty: the stage's.
    std::function<bool()> isDungeon;
    /// The battle's services the tabs call; the scene builder hands them over once the battlefield is made.
    StageServicesRef stage;
    /// The battle's services; nullptr before the battlefield is made and after it is gone.
    IStageServices* Stage() const { return stage.get(); }

    engine::Ref<engine::GameObject> _objSkill;
    engine::Ref<engine::GameObject> _objSkillGauge;
    engine::Ref<engine::GameObject> _objSkillGradient;
    engine::Ref<UITop> _uiTop;
    /// Tab panels by EnumBotTab value; an entry may be empty.
    std::array<engine::Ref<engine::GameObject>, TabCount> _botPopup;
    EnumBotTab _currentTab = EnumBotTab::None;
    /// Alert marks by EnumBotTab value; tabs without a mark stay empty.
    std::array<engine::Ref<engine::GameObject>, TabCount> _objTabAlerts;
    /// The lit look of the button that opened each tab, shown while that tab is open; may be empty.
    std::array<engine::Ref<engine::GameObject>, TabCount> _objTabSelected;

    /// A bottom-menu button of a tab with an unlock stage: what its lock shows and hides.
    struct LockedButton {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::GameObject> icon;
        engine::Ref<engine::GameObject> lockIcon;
        engine::Ref<engine::ui::Text> caption;
        /// The effect played once when the button first unlocks.
        engine::Ref<engine::GameObject> unlockFx;
    };
    /// By EnumBotTab value; tabs without a lock stay empty.
    std::array<LockedButton, TabCount> _lockedButtons;
    LockedButton& Locked(EnumBotTab tab) { return _lockedButtons[static_cast<std::size_t>(tab)]; }

    // ---- the tab protocol ----
    /// Opens, switches to or closes a tab; the skill bar is hidden while a tab is open.
    void ToggleTab(EnumBotTab tab) override;
    /// The same switching, with the skill bar kept visible (advert loading, offline reward).
    void ToggleTabSkillDeckOpen(EnumBotTab tab) override;
    /// A bottom-bar button: hides its alert mark, taps, then toggles its tab.
    void ToggleTab(int tab);
    void ClickBotButton(int idx);
    /// A press on a locked bottom button: its stage caption pulses and a short sound says why nothing
    /// opened.
    void ClickLockedButton(EnumBotTab tab);
    void SetAlert(EnumBotTab tab) override;
    bool IsAlertOn(EnumBotTab tab) const;
    /// Hides every tab panel and shows the skill bar; the open tab is left as it was.
    void CloseAll() override;
    EnumBotTab CurrentTab() const override { return _currentTab; }

    // ---- the back button ----
    /// What the back button does to `tab` while it is open: the tab's own close (its close button's action,
    /// e.g. Inventory going back to Equipment). Unset: the tab is toggled closed.
    void SetTabClose(EnumBotTab tab, std::function<void()> close);
    /// The back-button action an open `tab` has registered.
    TrellFramework::Action BackButtonAction(EnumBotTab tab);

    // ---- unlocks and the top bar ----
    /// Applies the unlock state of the locked buttons.
    void SetMenuData() override;
    void SetRebirthIcon() override;
    void SetRebirthGauge() override;
    void SetRebirthAlert(bool isActive) override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// Steps 1-5 of the toggle; false when nothing may change (a dungeon run). `skillBarShown` is the
    /// skill bar's visibility the switch asks for.
    bool SwitchTab(EnumBotTab tab, bool& skillBarShown);
    void SetSkillBar(bool visible);
    void SetPanel(EnumBotTab tab, bool visible);
    void ShowSelected(EnumBotTab tab);
    /// The open tab answers the back button: `closed` gives up its registration, `opened` takes one.
    void SyncBackButton(EnumBotTab closed, EnumBotTab opened);
    void CloseByBackButton(EnumBotTab tab);
    UserData* User() const;

    std::array<std::function<void()>, TabCount> _tabClose;
};
