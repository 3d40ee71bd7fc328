/*
 * Sells upgrades of the hero's stats for coins and keeps each stat's row of texts, button and
 * advice mark up to date. PointerDown buys once and starts a hold, and Update repeats the purchase
 * at a shrinking interval until the row's click flag is cleared. Each purchase runs through
 * Upgrade, which ends in CheckButtonStatus; that hides the buttons of stats the player cannot
 * afford and ends their holds. Update also refreshes the advice regularly, along with the buttons
 * while some stat is out of reach.
 */
#include "game/menus/upgrade/UITabUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "game/characters/Hunter.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/TabPanel.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

using Stat = UpgradePurchase::Stat;

namespace {

constexpr const char* UpgradeFxId = "fx/upgrade_flash";

/// The hero's current value of the stat, as the tab shows it.
int CurrentValue(const IStageServices* stage, Stat stat) {
    const Hunter* hero = stage ? stage->Hero() : nullptr;
    // Without a stage or a hero the tab shows 0.
    if (!hero) return 0;
    switch (stat) {
        // The casts drop the fraction: 12.9 is shown as 12.
        case Stat::Power: return static_cast<int>(hero->GetPower());
        case Stat::Hp: return static_cast<int>(hero->GetMaxHp());
        case Stat::Recovery: return static_cast<int>(hero->GetRecovery());
    }
    engine::ProgrammingError("the Upgrade tab shows no current value for this stat");
    return 0;
}

}  // namespace

UserData* UITabUpgrade::User() const { return EquipView::Record(userData); }

IStageServices* UITabUpgrade::Stage() const { return botUIController ? botUIController->Stage() : nullptr; }

void UITabUpgrade::OnEnable() { SetDefaultValue(); }

void UITabUpgrade::WriteTexts(Stat stat) {
    const UserData* user = User();
    if (!user) return;
    Row& row = RowOf(stat);
    StageHud::SetText(row.lv, engine::text::TextKey("upgrade.level_stat", {std::to_string(UpgradePurchase::Level(*user, stat)), engine::text::Texts::KeyArg(StatUpgrades::Of(stat).captionKey)}));
    const std::string price = UtilityFunctions::GetAmountWithComma(UpgradePurchase::Price(*user, stat));
    for (auto& text : row.price) StageHud::SetText(text, price);
    StageHud::SetText(row.cur, UtilityFunctions::GetAmountWithComma(CurrentValue(Stage(), stat)));
}

void UITabUpgrade::SetDefaultValue() {
    _enoughCoin = true;
    elapsed = 0;
    for (Stat stat : UpgradePurchase::Stats) {
        Row& row = RowOf(stat);
        // Ends any hold left from the last time the tab was open, so it does not start buying by
        // itself.
        row.click = false;
        row.gap = 0;
        row.interval = RepeatInterval;
        WriteTexts(stat);
        const StatUpgrades::Row& upgrade = StatUpgrades::Of(stat);
        // Written only here, because the gain per level does not change with a purchase.
        StageHud::SetText(row.next, fmt::format("+{}{}", upgrade.gainPerLevel, upgrade.unit));
    }
    CheckButtonStatus();
}

void UITabUpgrade::Upgrade(Stat stat) {
    UserData* user = User();
    // Everything below runs only after a successful purchase; a refused one changes nothing on
    // screen.
    if (!user || !UpgradePurchase::Buy(*user, stat)) return;
    IStageServices* stage = Stage();
    if (stage) stage->SetCoinUI();
    WriteTexts(stat);
    if (stat == Stat::Hp && stage) stage->RefreshHeroHpGauge();
    PlayUpgradeEffect(RowOf(stat).icon.get());
    AudioManager::PlayEffect(SoundCommon::SFX_GOLD_STAT_UPGRADE);
    // Checks all the rows, since the coins just spent may put the other stats out of reach too.
    CheckButtonStatus();
}

void UITabUpgrade::PlayUpgradeEffect(engine::Transform* icon) {
    const engine::Prefab* prefab = _fxUpgrade ? _fxUpgrade : engine::PrefabRegistry::Find(UpgradeFxId);
    if (!prefab || !icon) return;
    engine::GameObject* fx = engine::Instantiate(*prefab, icon);
    // Resets scale and position so that the effect sits exactly on the icon.
    fx->transform().SetLocalScale(engine::Vector3::one());
    fx->transform().SetLocalPosition(engine::Vector3::zero());
}

void UITabUpgrade::PointerDown(Stat stat) {
    // The hold starts before the first upgrade, so that an upgrade which hides the button also ends the
    // hold: the release of a hidden button never arrives, and the hold must not outlive it.
    RowOf(stat).click = true;
    Upgrade(stat);
}

void UITabUpgrade::CheckButtonStatus() {
    const UserData* user = User();
    if (!user) return;
    bool all = true, any = false;
    for (Stat stat : UpgradePurchase::Stats) {
        Row& row = RowOf(stat);
        const bool affordable = UpgradePurchase::CanAfford(*user, stat);
        // Ends the hold together with the button, or Update would keep trying to buy.
        if (!affordable) row.click = false;
        if (row.button) row.button->SetActive(affordable);
        all = all && affordable;
        any = any || affordable;
    }
    // True only when every stat is affordable. While it is false, Update repeats this check, so
    // buttons come back once the player has more coins.
    _enoughCoin = all;
    ShowAdvice();
    // The coin ad is tried only when not a single stat can be bought.
    if (!any)
        if (IStageServices* stage = Stage()) stage->TrySetCoinAdButton();
}

std::optional<Stat> UITabUpgrade::Advised() const {
    const UserData* user = User();
    if (!user || !dragonAt) return std::nullopt;
    return UpgradeAdvice::Best(*user, dragonAt(UpgradeAdvice::NextDragonStage(user->StageNum())));
}

void UITabUpgrade::ShowAdvice() {
    const std::optional<Stat> advised = Advised();
    for (Stat stat : UpgradePurchase::Stats) {
        Row& row = RowOf(stat);
        if (engine::GameObject* advice = row.advice.get()) {
            // An empty advice equals no stat, so every mark is then hidden.
            const bool shown = advised == stat;
            if (advice->activeSelf() != shown) advice->SetActive(shown);
        }
    }
}

void UITabUpgrade::Update() {
    const float dt = static_cast<float>(engine::Time::deltaTime);
    elapsed += dt;
    if (elapsed >= CheckSeconds) {
        // Subtracting instead of setting zero carries the extra time over, so the checks keep
        // their average pace.
        elapsed -= CheckSeconds;
        // The stage and the worn pieces move the advice too; a button check shows it on its way.
        if (!_enoughCoin)
            CheckButtonStatus();
        else
            ShowAdvice();
    }
    for (Stat stat : UpgradePurchase::Stats) {
        Row& row = RowOf(stat);
        if (!row.click) {
            // Each new hold starts again at the slow pace.
            row.interval = RepeatInterval;
            row.gap = 0;
            continue;
        }
        row.gap += dt;
        if (row.gap < row.interval) continue;
        row.gap -= row.interval;
        // Stops shrinking once the interval is no longer than one step, so it never reaches zero.
        // An interval of three steps goes 3, 2, 1 and stays at 1.
        if (row.interval > RepeatStep) row.interval -= RepeatStep;
        // Runs at most once per row in a frame, even after a long one.
        Upgrade(stat);
    }
}

void UITabUpgrade::Close() {
    if (BotUIController* bot = botUIController.get()) bot->ToggleTab(EnumBotTab::Upgrade);
}
