/*
 * Shows the player's statistics as a list of captions and values. Rows() is the single source of
 * both the order and the number of lines: the template calls it with empty statistics to lay out
 * the card, and OnEnable calls it again with the live ones to fill in the values. The two passes
 * are matched by index, so the rows must not depend on the numbers in the statistics.
 */
#include "game/menus/settings/UIPopupStatistics.h"

#include "engine/core/GameObject.h"
#include "engine/text/Texts.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/model/MyStatisticsInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"

#include <fmt/format.h>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {
constexpr float kCardWidth = 860.0f;
constexpr float kRowHeight = 62.0f;

// Points into the live player record, so it is fetched anew for each showing instead of being
// kept. Null means there is no record yet.
const MyStatisticsInfo* LiveStatistics() {
    if (!DataManager::HasInstance()) return nullptr;
    const UserData* user = DataManager::Instance()->UserData();
    return user ? &user->myStatisticsInfo : nullptr;
}
}  // namespace

std::string UIPopupStatistics::PlayTime(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Each unit is the remainder within the next larger one. 273900 seconds give 3 days, 76 % 24 =
    // 4 hours and 4565 % 60 = 5 minutes.
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
    using engine::text::Texts;
    // Only the largest units that matter are shown, and seconds drop out from one hour on. The
    // last part is padded to two digits: 307 seconds become 5 minutes and "07" seconds.
    if (days > 0) return Texts::Format("stats.time_dhm", days, hours, fmt::format("{:02}", minutes));
    if (hours > 0) return Texts::Format("stats.time_hm", hours, fmt::format("{:02}", minutes));
    return Texts::Format("stats.time_ms", minutes, fmt::format("{:02}", seconds % 60));
}

// The first of each pair is a text key, still to be looked up; the second is finished text. A line
// added here appears in the popup without further changes, as the card sizes itself by the row
// count.
std::vector<std::pair<std::string, std::string>> UIPopupStatistics::Rows(const MyStatisticsInfo& s) {
    return {
        {"stats.time_played", PlayTime(s.playSeconds)},
        {"stats.kills", UtilityFunctions::GetAmountWithComma(s.killCount)},
        {"stats.bosses", UtilityFunctions::GetAmountWithComma(s.bossKillCount)},
        {"stats.deaths", UtilityFunctions::GetAmountWithComma(s.deathCount)},
        {"stats.dungeon_runs", UtilityFunctions::GetAmountWithComma(s.dungeonRunCount)},
        {"stats.rebirths", UtilityFunctions::GetAmountWithComma(s.rebirthCount)},
        {"stats.skills_cast", UtilityFunctions::GetAmountWithComma(s.skillCastCount)},
        {"stats.coins", UtilityFunctions::GetAmountWithComma(s.TotalCoinsEarned())},
        {"stats.coins.monsters", UtilityFunctions::GetAmountWithComma(s.coinByKill)},
        {"stats.coins.dungeons", UtilityFunctions::GetAmountWithComma(s.coinByDungeon)},
        {"stats.coins.bonus", UtilityFunctions::GetAmountWithComma(s.coinByCoinBonus)},
        {"stats.coins.offline", UtilityFunctions::GetAmountWithComma(s.coinByOfflineReward)},
        {"stats.coins.battlepass", UtilityFunctions::GetAmountWithComma(s.coinByBattlePass)},
        {"stats.coins.other", UtilityFunctions::GetAmountWithComma(s.coinByOther)},
    };
}

void UIPopupStatistics::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        const auto rows = Rows(MyStatisticsInfo{});
        // The 14 rows take 14 * 62 = 868 units, making the card 1128 high. The list starts 130
        // below the top, which leaves 130 under it.
        const float height = 260.0f + kRowHeight * static_cast<float>(rows.size());
        UiNode card = TrellFramework::Popup::PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "stats.title",
                                                                kCardWidth, height);
        const engine::ui::UiStyle& s = card.style();
        auto* popup = root.AddComponent<UIPopupStatistics>();
        UiNode list = card.Child("Rows").Anchor({0.5f, 1}).Pos(0, -130).Size(kCardWidth - 120, kRowHeight * rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The final dot matters: "stats.coins" is the total and stays a main row, while
            // "stats.coins.monsters" is indented and drawn in the quieter style.
            const bool sub = rows[i].first.starts_with("stats.coins.");
            UiNode row = list.Child(fmt::format("Row{}", i)).Anchor({0.5f, 1}).Pos(0, -kRowHeight * static_cast<float>(i))
                             .Size(kCardWidth - 120, kRowHeight);
            row.Child("Caption").Stretch(sub ? 30.0f : 0.0f, 0, 0, 0).Text(engine::text::TextKey(rows[i].first), (sub ? s.caption : s.body).Aligned(TextAnchor::MiddleLeft));
            UiNode value = row.Child("Value").Stretch();
            value.Text("", s.heading.With(36).With(sub ? s.text : s.gold).Aligned(TextAnchor::MiddleRight));
            // Added in row order, since OnEnable finds each text by its row's index.
            popup->values.emplace_back(value.text());
        }
    });
}

void UIPopupStatistics::Show() { TrellFramework::Popup::PopupManager::Instance().ShowPopup(TemplateId, false); }

void UIPopupStatistics::OnEnable() {
    const MyStatisticsInfo* stats = LiveStatistics();
    // Without a record the texts keep what they last showed.
    if (stats == nullptr) return;
    const auto rows = Rows(*stats);
    for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (engine::ui::Text* text = values[i].get()) text->SetText(rows[i].second);
}
