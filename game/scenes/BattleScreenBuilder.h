#pragma once

#include "engine/core/Ref.h"
#include "game/battle/BattleHud.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class UiNode;
struct UiStyle;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UITop;
class UserData;

/// What the battle screen's canvas gives the rest of the game scene.
struct BattleScreen {
    /// The widgets the stage controller writes to.
    BattleHud hud;
    /// The bottom menu: the tab protocol, alert marks, unlocks (the stage controller's IBattleMenu).
    engine::Ref<BotUIController> botMenu;
    engine::Ref<UITop> top;
    /// UI-space parents over the battlefield: HP gauges, and flying icons with damage numbers.
    engine::Ref<engine::Transform> hudObject;
    engine::Ref<engine::Transform> earnEffectField;
    /// Where the tab panels go (between the battlefield and the bottom menu); later tabs add theirs here and
    /// take their slot in BotUIController::_botPopup.
    engine::Ref<engine::Transform> tabs;
};

/// The battle screen's canvas, laid out top to bottom as the player sees it: top bar, stage bar, the
/// battlefield's buttons, the skill deck with the mana bar, the tab panels and the bottom menu.
class BattleScreenBuilder final {
public:
    // Heights of the bands, UI units from the top or bottom of the 1080 x 1920 canvas.
    static constexpr float TopBarHeight = 250.0f;
    static constexpr float StageBarTop = 262.0f;
    static constexpr float BottomMenuHeight = 230.0f;
    static constexpr float SkillDeckHeight = 330.0f;

    /// Builds everything under `canvas` (a UI canvas root) and wires the menu components. `user` may be
    /// null (the data manager's record is read when the components need it).
    static BattleScreen Build(engine::GameObject& canvas, UserData* user);

    static void BuildBattleButtons(engine::ui::UiNode& canvas, BattleScreen& screen);
    static void BuildFade(engine::ui::UiNode& canvas, BattleScreen& screen);
    static void BuildStageBar(engine::ui::UiNode& canvas, BattleScreen& screen);
    /// The band of a dungeon run in the bottom menu's place: the Leave control.
    static void BuildRunBar(engine::ui::UiNode& canvas, BattleScreen& screen);
    /// The auto-skill, coin-bonus and Leave buttons call the stage the bottom menu reaches.
    static void WireBattleButtons(BattleScreen& screen, BotUIController& bot);
    static void BuildTopBar(engine::ui::UiNode& canvas, BattleScreen& screen, UITop& top);
    static void BuildCoinCounter(engine::ui::UiNode& coin, engine::ui::UiNode& well, engine::ui::UiNode& text);
    static void BuildSkillDeck(engine::ui::UiNode& canvas, BattleScreen& screen, BotUIController& bot);
    static void BuildTabs(engine::ui::UiNode& canvas, BattleScreen& screen, BotUIController& bot);
    static void BuildBottomMenu(engine::ui::UiNode& canvas, BattleScreen& screen, BotUIController& bot);
};
