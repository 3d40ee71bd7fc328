/*
 * Switches the bottom menu's panels and keeps everything that depends on the open tab in step. A
 * toggle passes through SwitchTab, which swaps the panels, lights the matching button and moves
 * the back-button registration; the public toggle then sets the skill bar. _currentTab is the
 * state they share: it decides whether a toggle opens, swaps or closes, and whether an alert or a
 * back press counts. Separately, each enable applies the button locks from BotTabs and the
 * player's record.
 */
#include "game/menus/common/BotUIController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ui/BackButtonHandler.h"
#include "game/menus/common/BotTabs.h"
#include "game/menus/common/UITop.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageHud.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

engine::Ref<BotUIController> g_instance;

// Makes no range check of its own; callers pass tabs that IsTab has accepted.
std::size_t Index(EnumBotTab tab) { return static_cast<std::size_t>(static_cast<int>(tab)); }

bool IsTab(EnumBotTab tab) { return tab != EnumBotTab::None && IsDefined(tab); }

/// One lockable bottom button: its icons, caption and whether it can be pressed.
void ApplyLock(const BotUIController::LockedButton& lock, const BotTabs::Tab& tab, bool unlocked) {
    StageHud::SetShown(lock.icon, unlocked);
    StageHud::SetShown(lock.lockIcon, !unlocked);
    if (lock.caption) lock.caption->SetTextKey(std::string(unlocked ? tab.caption : tab.lockedCaption));
    if (lock.button) lock.button->SetInteractable(unlocked);
}

}  // namespace

BotUIController* BotUIController::Instance() { return g_instance.get(); }

void BotUIController::Awake() { g_instance = this; }

void BotUIController::OnDestroy() {
    // If another controller has registered since, its registration must survive the destruction of
    // this one.
    if (g_instance.get() == this) g_instance.reset();
}

void BotUIController::OnEnable() { SetMenuData(); }

// A record wired in by the scene wins over the data manager's. A null result keeps the tabs with
// an unlock stage locked.
UserData* BotUIController::User() const {
    if (userData) return userData;
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

void BotUIController::SetPanel(EnumBotTab tab, bool visible) {
    if (!IsTab(tab)) return;
    StageHud::SetShown(_botPopup[Index(tab)], visible);  // an empty slot is skipped; the tab still counts as open
}

void BotUIController::ShowSelected(EnumBotTab tab) {
    // Passing None matches no index, so this also turns every mark off.
    for (std::size_t i = 0; i < TabCount; ++i) StageHud::SetShown(_objTabSelected[i], IsTab(tab) && i == Index(tab));
}

void BotUIController::SetSkillBar(bool visible) {
    StageHud::SetShown(_objSkill, visible);
    StageHud::SetShown(_objSkillGauge, visible);
    StageHud::SetShown(_objSkillGradient, visible);
}

// From None, toggling Craft opens it; toggling Equipment then hides Craft and shows Equipment;
// toggling Equipment again returns to None and asks for the skill bar. During a dungeon run it
// returns before changing anything, and skillBarShown keeps the caller's value.
bool BotUIController::SwitchTab(EnumBotTab tab, bool& skillBarShown) {
    const bool inDungeon = isDungeon ? isDungeon() : (Stage() != nullptr && Stage()->IsDungeon());
    if (inDungeon) return false;
    if (_uiTop) _uiTop->CloseSetting();
    // Remembered because the branches below overwrite _currentTab, while the back-button sync
    // needs both the old and the new tab.
    const EnumBotTab before = _currentTab;
    if (_currentTab == EnumBotTab::None) {
        SetPanel(tab, true);
        _currentTab = tab;
        skillBarShown = false;
    } else if (tab == _currentTab) {
        SetPanel(tab, false);
        _currentTab = EnumBotTab::None;
        skillBarShown = true;
    } else {
        SetPanel(_currentTab, false);
        _currentTab = tab;
        SetPanel(tab, true);
        skillBarShown = false;
    }
    ShowSelected(_currentTab);
    SyncBackButton(before, _currentTab);
    return true;
}

void BotUIController::SetTabClose(EnumBotTab tab, std::function<void()> close) {
    // A later call replaces the earlier close, and an empty function brings back the plain toggle.
    if (IsTab(tab)) _tabClose[Index(tab)] = std::move(close);
}

TrellFramework::Action BotUIController::BackButtonAction(EnumBotTab tab) {
    // One key per tab: the handler tells the tabs' registrations apart by it.
    static const std::array<char, TabCount> keys{};
    if (!IsTab(tab)) return {};
    // Built anew on each call, so removal depends on the same owner and key address coming out as
    // at registration. The contents of keys are never read.
    return TrellFramework::Action::Make(*this, &keys[Index(tab)], [this, tab] { CloseByBackButton(tab); });
}

void BotUIController::SyncBackButton(EnumBotTab closed, EnumBotTab opened) {
    // Both are None when None is toggled with nothing open, and there is no registration to move.
    if (closed == opened) return;
    using TrellFramework::BackButtonHandler;
    // The old tab gives up its registration before the new one takes its own, so after a swap only
    // the open tab answers.
    if (IsTab(closed) && BackButtonHandler::HasInstance()) BackButtonHandler::Instance()->RemoveEvent(BackButtonAction(closed));
    if (!IsTab(opened)) return;
    if (BackButtonHandler* handler = BackButtonHandler::Instance()) handler->RegisterEvent(BackButtonAction(opened));
}

void BotUIController::CloseByBackButton(EnumBotTab tab) {
    // A press meant for a tab that is no longer open must be dropped, because the toggle below
    // would open it instead of closing it.
    if (tab != _currentTab) return;
    if (const auto& close = _tabClose[Index(tab)]) {
        close();
        // A close that only stepped back inside the tab (the hero panel over Equipment) leaves it open: the
        // press spent its registration, so the tab takes a new one for the next press.
        if (_currentTab == tab)
            if (TrellFramework::BackButtonHandler* handler = TrellFramework::BackButtonHandler::Instance())
                handler->RegisterEvent(BackButtonAction(tab));
        return;
    }
    // The tabs shown over the skill deck close the way they opened.
    if (BotTabs::Of(tab).overSkillDeck)
        ToggleTabSkillDeckOpen(tab);
    else
        ToggleTab(tab);
}

void BotUIController::ToggleTab(EnumBotTab tab) {
    bool skillBarShown = true;
    // The skill bar changes only if the switch took place, so a refused toggle leaves it as it
    // was.
    if (SwitchTab(tab, skillBarShown)) SetSkillBar(skillBarShown);
}

void BotUIController::ToggleTabSkillDeckOpen(EnumBotTab tab) {
    bool skillBarShown = true;
    // The visibility the switch asks for is ignored here: the bar stays shown whether the tab
    // opened or closed.
    if (SwitchTab(tab, skillBarShown)) SetSkillBar(true);
}

// The alert is cleared and the sound played before the switch is tried, so both happen even when a
// dungeon run refuses it.
void BotUIController::ToggleTab(int tab) {
    ClickBotButton(tab);
    ToggleTab(static_cast<EnumBotTab>(tab));
}

void BotUIController::ClickBotButton(int idx) {
    // The index comes in as a plain int, so it is checked against the array before use; the sound
    // plays either way.
    if (idx >= 0 && static_cast<std::size_t>(idx) < TabCount)
        StageHud::SetShown(_objTabAlerts[static_cast<std::size_t>(idx)], false);
    AudioManager::PlayEffect(SoundCommon::SFX_TAP_BUTTON);
}

void BotUIController::ClickLockedButton(EnumBotTab tab) {
    engine::ui::Text* caption = IsTab(tab) ? Locked(tab).caption.get() : nullptr;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    if (!caption) return;
    engine::Transform& t = caption->transform();
    // The scale and colour tweens run on different targets, so both are killed. Resetting the
    // scale keeps quick repeated presses from starting a pulse at a half-enlarged size.
    engine::anim::DOKill(t);
    engine::anim::DOKill(*caption);
    t.SetLocalScale({1, 1, 1});
    engine::anim::DOPunchScale(t, {0.3f, 0.3f, 0}, 0.45f, 6, 0.5f);
    // The caption takes the alert colour at once, holds it for 0.25 seconds and fades to white
    // over 0.6, settling 0.85 seconds after the press.
    caption->SetColor(engine::ui::UiStyle::Default().alert);
    engine::anim::DOColor(*caption, engine::Color::white(), 0.6f).SetDelay(0.25f);
}

void BotUIController::SetAlert(EnumBotTab tab) {
    // The open tab needs no mark, since the player is already looking at it. IsTab also has to
    // pass before BotTabs::Of, which reports None as an error.
    if (tab == _currentTab || !IsTab(tab)) return;
    if (!BotTabs::IsUnlocked(User(), BotTabs::Of(tab))) return;
    StageHud::SetShown(_objTabAlerts[Index(tab)], true);
}

bool BotUIController::IsAlertOn(EnumBotTab tab) const {
    if (!IsTab(tab)) return false;
    const auto& mark = _objTabAlerts[Index(tab)];
    return mark && mark->activeSelf();
}

void BotUIController::CloseAll() {
    for (auto& panel : _botPopup) StageHud::SetShown(panel, false);
    ShowSelected(EnumBotTab::None);
    SetSkillBar(true);
    // Nothing is left on screen for the back button to close.
    if (IsTab(_currentTab) && TrellFramework::BackButtonHandler::HasInstance())
        TrellFramework::BackButtonHandler::Instance()->RemoveEvent(BackButtonAction(_currentTab));
}

void BotUIController::SetMenuData() {
    const UserData* user = User();
    // By unlock stage, lowest first: the locks of a stage, then its one-time unlock effect.
    std::vector<int> stages;
    for (const BotTabs::Tab& tab : BotTabs::All())
        if (tab.unlockStage > 0 && std::find(stages.begin(), stages.end(), tab.unlockStage) == stages.end())
            stages.push_back(tab.unlockStage);
    // The table lists its stages as 20, 20, 10; the search keeps one of each and the sort puts 10
    // first.
    std::sort(stages.begin(), stages.end());
    for (int stage : stages) {
        bool unlocked = false;
        for (const BotTabs::Tab& tab : BotTabs::All()) {
            if (tab.unlockStage != stage) continue;
            // Overwritten for each tab of the stage, which is harmless: the result depends only on
            // the record and the stage, so all of them agree.
            unlocked = BotTabs::IsUnlocked(user, tab);
            ApplyLock(Locked(tab.id), tab, unlocked);
        }
        const std::string key = BotTabs::FirstUnlockKey(stage);
        if (!unlocked || engine::Prefs::HasKey(key)) continue;
        // Stored in the preferences so the effect shows once: the first run after passing stage 10
        // writes Stage11First and shows Craft's effect, and later runs skip it.
        engine::Prefs::SetInt(key, 1);
        for (const BotTabs::Tab& tab : BotTabs::All())
            if (tab.unlockStage == stage) StageHud::SetShown(Locked(tab.id).unlockFx, true);
    }
}

// The three rebirth calls only pass on to the top bar, and do nothing while none is wired.
void BotUIController::SetRebirthIcon() {
    if (_uiTop) _uiTop->SetRebirthIcon();
}

void BotUIController::SetRebirthGauge() {
    if (_uiTop) _uiTop->SetRebirthGauge();
}

void BotUIController::SetRebirthAlert(bool isActive) {
    if (_uiTop) _uiTop->SetRebirthAlert(isActive);
}
