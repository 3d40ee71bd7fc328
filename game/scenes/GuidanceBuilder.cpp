/*
 * Puts two guides on the battle canvas: a line naming the next goal and a hand pointing at
 * buttons. The line is built first, because one of the hand's hints asks it for advice. Each hint
 * is a key, a target object and a test that says when it is due. The tests run later, against the
 * live menu and record, so the captured `user` pointer must stay valid as long as the guides do.
 */
#include "game/scenes/GuidanceBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/UIGuideHand.h"
#include "game/menus/common/UINextGoal.h"
#include "game/menus/common/UIPulse.h"
#include "game/player/UserData.h"
#include "game/rules/UpgradePurchase.h"
#include "game/scenes/BattleScreenBuilder.h"

#include <optional>
#include <string>

namespace {

// A missing menu, or one with no stage yet, counts as not in a dungeon: the menu gets its stage
// only after the battlefield is built.
bool InDungeon(const BotUIController* bot) {
    const IStageServices* stage = bot != nullptr ? bot->Stage() : nullptr;
    return stage != nullptr && stage->IsDungeon();
}

UINextGoal* BuildGoalLine(engine::ui::UiNode& canvas, const BattleScreen& screen, UserData* user, float top) {
    const engine::ui::UiStyle& style = canvas.style();
    engine::ui::UiNode goal = canvas.Child("NextGoal").Top(top).Size(1000, 64);
    goal.NoHits();
    auto* line = goal.Add<UINextGoal>();
    line->userData = user;
    // A tab's panel reaches up to the line: it steps aside while one is open, as in a dungeon run.
    engine::Ref<BotUIController> bot = screen.botMenu;
    line->hidden = [bot] { return InDungeon(bot.get()) || (bot && bot->CurrentTab() != EnumBotTab::None); };
    engine::ui::TextStyle look = style.title.With(40);
    engine::ui::UiNode text = goal.Child("Text").Stretch().Text("", look).NoHits();
    auto* pulse = text.Add<UIPulse>();
    pulse->amplitude = 0.04f;
    pulse->periodSeconds = 1.8f;
    line->txtGoal = text.text();
    return line;
}

}  // namespace

void GuidanceBuilder::Build(engine::ui::UiNode& canvas, BattleScreen& screen, UserData* user, float goalTop) {
    engine::Ref<UINextGoal> goal = BuildGoalLine(canvas, screen, user, goalTop);

    engine::ui::UiNode layer = canvas.Child("Guide").Stretch();
    layer.NoHits();
    auto* guide = layer.Add<UIGuideHand>();
    engine::ui::UiNode hand = layer.Child("Hand").Size(120, 120).Image("icons/hand_point").NoHits();
    hand.Active(false);
    guide->hand = &hand.gameObject()->transform();
    engine::Ref<BotUIController> bot = screen.botMenu;
    // The same test as the goal line's, so both guides give way together. With no menu it is false
    // and nothing is held back.
    guide->blocked = [bot] { return InDungeon(bot.get()) || (bot && bot->CurrentTab() != EnumBotTab::None); };

    engine::GameObject& root = *canvas.gameObject();
    // Fetches the record at each test, so a hint sees its present state; the result may be null,
    // and each test checks for that.
    const auto record = [user] { return EquipView::Record(user); };
    // Paths are relative to the canvas. A target that is not found drops its hint silently, so the
    // bottom menu and top bar must exist before this runs, and renaming one of their objects loses
    // the hint.
    const auto add = [&](const char* key, const char* path, std::function<bool()> due) {
        if (engine::Transform* target = root.transform().Find(path)) guide->Add(key, target->gameObject(), std::move(due));
    };
    // A menu that has just opened comes before the upgrade: it is the newer news.
    add(CraftHintKey, "BotMenu/Craft", [record] { return record() && record()->isOverStage10; });
    // Shares its flag with the dungeon hint below, so both come due at the same moment.
    add(SkillHintKey, "BotMenu/Skill", [record] { return record() && record()->isOverStage20; });
    add(DungeonHintKey, "BotMenu/Dungeon", [record] { return record() && record()->isOverStage20; });
    add(RebirthHintKey, "TopBar/Rebirth", [record] { return record() && record()->isOverStage30; });
    // Back from a dragon that felled him, once: the goal line names the upgrade, the hand the button.
    add(DragonFallHintKey, "BotMenu/Upgrade", [record, goal] {
        // False without a record, without advice or while the advised upgrade is too dear; the
        // null check must stay ahead of `*u`.
        const UserData* u = record();
        const std::optional<UpgradePurchase::Stat> advice = goal ? goal->DragonAdvice() : std::nullopt;
        return u != nullptr && advice && UpgradePurchase::CanAfford(*u, *advice);
    });
    add(UpgradeHintKey, "BotMenu/Upgrade", [record] {
        const UserData* u = record();
        if (u == nullptr) return false;
        // One affordable upgrade is enough, whichever it is.
        for (UpgradePurchase::Stat stat : UpgradePurchase::Stats)
            if (UpgradePurchase::CanAfford(*u, stat)) return true;
        return false;
    });
    // Later siblings are drawn on top, so anything added to the canvas after this would cover the
    // hand.
    layer.gameObject()->transform().SetAsLastSibling();
}
