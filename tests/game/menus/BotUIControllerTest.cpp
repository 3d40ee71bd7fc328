/*
 * Tests the bottom menu controller together with the top bar on a battle screen built without
 * booting the whole game. The fixture supplies a player record, a two-step battle pass table and
 * bare objects as panels; the tests then toggle tabs, move the stage and read the state of both
 * bars. A toggle changes the open panel, shows or hides the skill bar and closes the settings,
 * unless a dungeon is running. Unlocks depend on the stage and on flags kept in the preferences,
 * so these are wiped before each test.
 */
#include "game/menus/common/BotUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/menus/common/MenuUnlockEffect.h"
#include "game/menus/common/UITabAdLoading.h"
#include "game/menus/common/UITop.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/scenes/BattleScreenBuilder.h"
#include "tests/game/TestFolder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The battle screen on its own canvas, over a hand-made player record; panels stand in for the tabs.
class BattleMenuTest : public ::testing::Test {
protected:
    BattleMenuTest() {
        // The path is redirected before the preferences are reloaded and cleared, so that unlock
        // flags from an earlier test cannot carry over.
        engine::Paths::SetPersistentDataPath(folder.path());
        engine::Prefs::Reload();
        engine::Prefs::DeleteAll();
        user.level = 1;
        user.powerLv = user.hpLv = user.recoveryLv = 1;
        user.SetStageNum(1);
        auto tables = std::make_unique<GameBaseData>();
        // Two battle pass steps, at 30 and 55 kills. The gauge test relies on the first goal and
        // on index 2 lying past the end.
        for (int goal : {30, 55}) {
            BattlePassInfo step;
            step.killCount = goal;
            tables->battlePassData.battlePassInfos.push_back(step);
        }
        GameBaseData::SetInstance(std::move(tables));
        canvas = engine::ui::UiBuilder::Canvas("Canvas").gameObject();
        screen = BattleScreenBuilder::Build(*canvas, &user);
        bot = screen.botMenu.get();
        top = screen.top.get();
        // Bare objects are enough here, since the tests read only whether a panel is active, and
        // they start inactive as closed tabs do. AdLoading is left out because a test needs the
        // real component on its panel.
        for (EnumBotTab tab : {EnumBotTab::Upgrade, EnumBotTab::Equipment, EnumBotTab::Craft, EnumBotTab::Inventory}) {
            engine::GameObject* panel = engine::GameObject::Create(std::string(ToString(tab)), screen.tabs.get());
            panel->SetActive(false);
            bot->_botPopup[static_cast<std::size_t>(tab)] = panel;
        }
        ui.Tick();
    }
    ~BattleMenuTest() override {
        // The scene goes first, while the tables and the record it reads are still there.
        if (canvas) engine::Destroy(canvas);
        ui.Tick();
        GameBaseData::SetInstance(nullptr);
    }

    // False for an empty slot as well as for a hidden panel. It reads the panel's own flag,
    // whatever the state of its parents.
    bool PanelShown(EnumBotTab tab) const {
        const auto& panel = bot->_botPopup[static_cast<std::size_t>(tab)];
        return panel && panel->activeSelf();
    }
    // All three parts must be on, so a false result means that at least one is hidden, not that
    // all are.
    bool SkillBarShown() const {
        return bot->_objSkill->activeSelf() && bot->_objSkillGauge->activeSelf() && bot->_objSkillGradient->activeSelf();
    }
    /// The settings popup is on screen and not on its way out.
    bool SettingsShown() const {
        // The popup object can be null, and that counts as not shown.
        auto* window = top->_objSettings ? top->_objSettings->GetComponent<TrellFramework::Popup::PopupWindow>() : nullptr;
        return window && window->IsShown() && window->gameObject().activeInHierarchy();
    }

    // Members are destroyed in reverse order, so the folder goes last, after the runtime and
    // everything in it.
    TestFolder folder;
    // Declared before the runtime so that it outlives the scene: the runtime's teardown destroys the screen,
    // whose components still point at this record.
    UserData user;
    test::UiRuntime ui;
    engine::GameObject* canvas = nullptr;
    BattleScreen screen;
    BotUIController* bot = nullptr;
    UITop* top = nullptr;
};

TEST_F(BattleMenuTest, SameButtonOpensAndClosesItsTabAndTheSkillBarFollows) {
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    // The int overload is the route of the bottom-bar button, the enum overload the one for code.
    // Both toggle the tab, but only the int one clears its alert.
    bot->ToggleTab(static_cast<int>(EnumBotTab::Upgrade));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);
    EXPECT_TRUE(PanelShown(EnumBotTab::Upgrade));
    EXPECT_FALSE(SkillBarShown());

    // Another tab replaces the open one.
    bot->ToggleTab(EnumBotTab::Equipment);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Equipment);
    EXPECT_FALSE(PanelShown(EnumBotTab::Upgrade));
    EXPECT_TRUE(PanelShown(EnumBotTab::Equipment));
    EXPECT_FALSE(SkillBarShown());

    bot->ToggleTab(static_cast<int>(EnumBotTab::Equipment));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_FALSE(PanelShown(EnumBotTab::Equipment));
    EXPECT_TRUE(SkillBarShown());
}

TEST_F(BattleMenuTest, ClosingInventoryFromEquipmentSwitchesBackToEquipment) {
    bot->ToggleTab(EnumBotTab::Equipment);
    bot->ToggleTab(EnumBotTab::Inventory);  // the equipment tab's "open inventory"
    // Inventory is the current tab at this point, so asking for Equipment counts as a switch and
    // not as a close.
    bot->ToggleTab(EnumBotTab::Equipment);  // the inventory's close
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Equipment);
    EXPECT_TRUE(PanelShown(EnumBotTab::Equipment));
    EXPECT_FALSE(PanelShown(EnumBotTab::Inventory));
}

TEST_F(BattleMenuTest, AnEmptySlotIsSkippedButItsTabCountsAsOpen) {
    bot->_botPopup[static_cast<std::size_t>(EnumBotTab::Rebirth)] = nullptr;  // a scene without that panel
    // There is no panel to show, but the current tab still changes and the skill bar still hides.
    // The next toggle then has to leave a tab whose slot is null.
    top->ClickRebirth();
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Rebirth);
    EXPECT_FALSE(SkillBarShown());
    bot->ToggleTab(EnumBotTab::Upgrade);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);
    EXPECT_TRUE(PanelShown(EnumBotTab::Upgrade));
}

TEST_F(BattleMenuTest, AdLoadingAndOfflineRewardKeepTheSkillDeck) {
    bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::AdLoading);
    EXPECT_TRUE(PanelShown(EnumBotTab::AdLoading));
    EXPECT_TRUE(SkillBarShown());
    // The panel closes itself here, and the controller still has to end up at None.
    bot->_botPopup[static_cast<std::size_t>(EnumBotTab::AdLoading)]->GetComponent<UITabAdLoading>()->Close();
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_FALSE(PanelShown(EnumBotTab::AdLoading));
    EXPECT_TRUE(SkillBarShown());

    // Switching from a deck-hiding tab to a deck-keeping one brings the deck back.
    bot->ToggleTab(EnumBotTab::Upgrade);
    bot->ToggleTabSkillDeckOpen(EnumBotTab::OfflineReward);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::OfflineReward);
    EXPECT_FALSE(PanelShown(EnumBotTab::Upgrade));
    EXPECT_TRUE(SkillBarShown());
}

TEST_F(BattleMenuTest, DuringADungeonRunNoTabOpensOrCloses) {
    bot->ToggleTab(EnumBotTab::Upgrade);
    bool inDungeon = true;
    // The flag is captured by reference, so changing it later changes the controller's answer
    // without a new callback. It must outlive the toggles below.
    bot->isDungeon = [&inDungeon] { return inDungeon; };
    // Settings can be opened during a run. They are opened before the blocked toggles, because a
    // toggle that got through would be seen closing them.
    top->ClickSettings();
    bot->ToggleTab(EnumBotTab::Upgrade);
    bot->ToggleTab(EnumBotTab::Craft);
    bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);
    EXPECT_TRUE(PanelShown(EnumBotTab::Upgrade));
    EXPECT_TRUE(SettingsShown());  // the blocked toggle did not reach the settings either

    // The stage closes everything when a dungeon starts; the open tab is remembered.
    bot->CloseAll();
    EXPECT_FALSE(PanelShown(EnumBotTab::Upgrade));
    EXPECT_TRUE(SkillBarShown());
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);

    inDungeon = false;
    // CloseAll hid the panel but left Upgrade as the current tab, so this toggle counts as its
    // second press and gives None instead of opening it again.
    bot->ToggleTab(EnumBotTab::Upgrade);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
}

TEST_F(BattleMenuTest, AnyToggleClosesTheSettingsPanel) {
    top->ClickSettings();
    EXPECT_TRUE(SettingsShown());
    // The settings button is a toggle itself: the second click closes the popup, and the third
    // opens it again so that the tab toggle has something to close.
    top->ClickSettings();
    EXPECT_FALSE(SettingsShown());
    top->ClickSettings();
    bot->ToggleTab(EnumBotTab::Upgrade);
    EXPECT_FALSE(SettingsShown());
    top->ClickSettings();
    bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
    EXPECT_FALSE(SettingsShown());
    // The popup was closed by a tab toggle and not by its own button, and the top bar's flag has
    // to follow all the same.
    EXPECT_FALSE(top->_isActiveSettings);
}

// One row of the alert table: a mark is requested for `tab` at `stage` while `open` is the current
// tab, and `shown` tells whether it appears.
struct AlertCase {
    EnumBotTab tab;
    int stage;
    EnumBotTab open;
    bool shown;
};

TEST_F(BattleMenuTest, AlertRules) {
    // The rows sit on both sides of each threshold: 10 and 11 for Craft, 20 and 21 for Skill and
    // Dungeon. Upgrade and Equipment already get their marks at stage 1.
    const AlertCase cases[] = {
        {EnumBotTab::Upgrade, 1, EnumBotTab::None, true},
        {EnumBotTab::Upgrade, 1, EnumBotTab::Upgrade, false},  // the open tab gets no mark
        {EnumBotTab::Equipment, 1, EnumBotTab::Upgrade, true},
        {EnumBotTab::Craft, 10, EnumBotTab::None, false},  // crafting is locked until stage 11
        {EnumBotTab::Craft, 11, EnumBotTab::None, true},
        {EnumBotTab::Craft, 11, EnumBotTab::Craft, false},
        {EnumBotTab::Skill, 20, EnumBotTab::None, false},
        {EnumBotTab::Dungeon, 20, EnumBotTab::None, false},
        {EnumBotTab::Skill, 21, EnumBotTab::None, true},
        {EnumBotTab::Dungeon, 21, EnumBotTab::None, true},
    };
    for (const AlertCase& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.tab) << " at stage " << c.stage << " with "
                                        << ToString(c.open) << " open");
        // Each row has its own record, so a stage set by an earlier row has no influence.
        UserData fresh;
        fresh.SetStageNum(c.stage);
        bot->userData = &fresh;
        // Set directly instead of toggling, so that the row tests the alert rule alone, without
        // panels or the skill bar.
        bot->_currentTab = c.open;
        // A mark left on by the previous row would make a refused alert look granted. Slots
        // without a mark are skipped.
        for (auto& mark : bot->_objTabAlerts)
            if (mark) mark->SetActive(false);
        bot->SetAlert(c.tab);
        EXPECT_EQ(bot->IsAlertOn(c.tab), c.shown);
        // `fresh` ends with this pass of the loop, so the pointer goes back to the fixture's
        // record before it would dangle.
        bot->userData = &user;
    }
}

TEST_F(BattleMenuTest, OnlyThePressOfItsButtonClearsAnAlert) {
    bot->SetAlert(EnumBotTab::Equipment);
    bot->ToggleTab(EnumBotTab::Equipment);  // opened another way: the mark stays
    bot->ToggleTab(EnumBotTab::Equipment);
    EXPECT_TRUE(bot->IsAlertOn(EnumBotTab::Equipment));
    // The two toggles above cancelled out, so the tab is closed here and this press both clears
    // the mark and opens the tab.
    bot->ToggleTab(static_cast<int>(EnumBotTab::Equipment));  // the bottom-bar button
    EXPECT_FALSE(bot->IsAlertOn(EnumBotTab::Equipment));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Equipment);
}

TEST_F(BattleMenuTest, LockedButtonsShowTheirStagesAndOpenOnce) {
    EXPECT_EQ(bot->Locked(EnumBotTab::Craft).caption->text(), "Stage 11");
    EXPECT_EQ(bot->Locked(EnumBotTab::Skill).caption->text(), "Stage 21");
    EXPECT_EQ(bot->Locked(EnumBotTab::Dungeon).caption->text(), "Stage 21");
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).button->interactable());
    EXPECT_FALSE(bot->Locked(EnumBotTab::Dungeon).button->interactable());
    EXPECT_TRUE(bot->Locked(EnumBotTab::Craft).lockIcon->activeSelf());
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).icon->activeSelf());
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).unlockFx->activeSelf());

    user.SetStageNum(11);
    bot->SetMenuData();
    EXPECT_EQ(bot->Locked(EnumBotTab::Craft).caption->text(), "Craft");
    EXPECT_TRUE(bot->Locked(EnumBotTab::Craft).button->interactable());
    EXPECT_TRUE(bot->Locked(EnumBotTab::Craft).icon->activeSelf());
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).lockIcon->activeSelf());
    EXPECT_TRUE(bot->Locked(EnumBotTab::Craft).unlockFx->activeSelf());
    // Each threshold has its own key. Reaching 11 must not write the one for 21, or the later
    // buttons could lose their first burst.
    EXPECT_EQ(engine::Prefs::GetInt(BotUIController::Stage11FirstKey), 1);
    EXPECT_EQ(bot->Locked(EnumBotTab::Skill).caption->text(), "Stage 21");
    EXPECT_FALSE(engine::Prefs::HasKey(BotUIController::Stage21FirstKey));

    // The burst plays once and hides itself; a later refresh does not replay it.
    ui.Tick(static_cast<int>(MenuUnlockEffect::DurationSeconds * 60) + 2);
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).unlockFx->activeSelf());
    bot->SetMenuData();
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).unlockFx->activeSelf());

    user.SetStageNum(21);
    bot->SetMenuData();
    EXPECT_EQ(bot->Locked(EnumBotTab::Skill).caption->text(), "Skill");
    EXPECT_EQ(bot->Locked(EnumBotTab::Dungeon).caption->text(), "Dungeon");
    EXPECT_TRUE(bot->Locked(EnumBotTab::Skill).button->interactable());
    EXPECT_TRUE(bot->Locked(EnumBotTab::Skill).unlockFx->activeSelf());
    EXPECT_TRUE(bot->Locked(EnumBotTab::Dungeon).unlockFx->activeSelf());
    EXPECT_FALSE(bot->Locked(EnumBotTab::Craft).unlockFx->activeSelf());

    // Back to a low stage: the flags never fall back.
    user.SetStageNum(3);
    // Stage 3 alone would lock both buttons, so the open captions can only come from what was
    // stored earlier.
    bot->SetMenuData();
    EXPECT_EQ(bot->Locked(EnumBotTab::Craft).caption->text(), "Craft");
    EXPECT_EQ(bot->Locked(EnumBotTab::Skill).caption->text(), "Skill");
}

TEST_F(BattleMenuTest, RebirthButtonAndGauge) {
    // The fill is stage / 31, capped at 1: stage 12 gives about 0.387 and stage 45 stays at 1.
    // Putting 12 after 45 checks that the gauge also goes down again.
    const std::pair<int, float> gauges[] = {{1, 1.0f / 31}, {30, 30.0f / 31}, {31, 1.0f}, {45, 1.0f}, {12, 12.0f / 31}};
    for (auto [stage, fill] : gauges) {
        user.SetStageNum(stage);
        bot->SetRebirthGauge();
        EXPECT_FLOAT_EQ(top->imgRebirthGauge->fillAmount(), fill) << "stage " << stage;
    }
    // `user` has already been at stage 45, so the lock is tested on a record that never passed 31.
    UserData fresh;
    fresh.SetStageNum(30);
    top->userData = &fresh;
    bot->SetRebirthIcon();
    EXPECT_EQ(top->txtRebirthIcon->text(), "Stage 31");
    EXPECT_FALSE(top->btnRebirth->interactable());
    EXPECT_TRUE(top->objRebirthLock->activeSelf());
    fresh.SetStageNum(31);
    bot->SetRebirthIcon();
    EXPECT_EQ(top->txtRebirthIcon->text(), "Rebirth");
    EXPECT_TRUE(top->btnRebirth->interactable());
    EXPECT_FALSE(top->objRebirthLock->activeSelf());
    // `fresh` ends with this test while the top bar lives until teardown, so the pointer is put
    // back first.
    top->userData = &user;

    bot->SetRebirthAlert(true);
    EXPECT_TRUE(top->objRebirthAlert->activeSelf());
    bot->SetRebirthAlert(false);
    EXPECT_FALSE(top->objRebirthAlert->activeSelf());
}

TEST_F(BattleMenuTest, BattlePassGaugeFollowsTheKillsOnceASecond) {
    user.currentBattlePassKillCount = 12;
    // At 60 ticks a second this is just over one second, so the refresh has run at least once
    // since the count changed.
    ui.Tick(61);  // the bar's refresh routine
    EXPECT_EQ(top->txtBattlePassCount->text(), "<color=#FFC200>12</color>/ 30");
    EXPECT_FLOAT_EQ(top->imgBattlePassGauge->fillAmount(), 12.0f / 30);
    EXPECT_FALSE(top->objBattlePassAlert->activeSelf());
    EXPECT_FALSE(top->animBattlePass->enabled());

    // Exactly the goal is enough: 30 of 30 raises the alert and starts the animation, where 12 of
    // 30 gave a fill of 0.4 and neither.
    user.currentBattlePassKillCount = 30;
    ui.Tick(61);
    EXPECT_TRUE(top->objBattlePassAlert->activeSelf());
    EXPECT_TRUE(top->animBattlePass->enabled());
    EXPECT_FLOAT_EQ(top->imgBattlePassGauge->fillAmount(), 1.0f);

    // Only steps 0 and 1 exist. With no goal left to divide by, the text empties and the fill is 0
    // instead of a quotient.
    user.nextBattlePassIdx = 2;  // past the last step
    user.currentBattlePassKillCount = 0;
    // Called directly, so the test need not wait for the next timed refresh.
    top->UpdateBattlePassGauge();
    EXPECT_EQ(top->txtBattlePassCount->text(), "");
    EXPECT_FLOAT_EQ(top->imgBattlePassGauge->fillAmount(), 0.0f);
    EXPECT_FALSE(top->objBattlePassAlert->activeSelf());
    EXPECT_FALSE(top->animBattlePass->enabled());
}

}  // namespace
