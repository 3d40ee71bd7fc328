/*
 * Checks the rebirth rules directly and then plays the rebirth tab through the screen of a booted
 * game. A test first puts the player's record and the level costs in the state it needs, then
 * opens the tab from the top bar, clicks by object path, and compares the texts on the panel with
 * the record. The level costs are shared by the whole process, so the fixture copies them before a
 * test and writes them back afterwards. Game time moves only when the harness is advanced, which
 * lets a test stop in the middle of the rebirth sequence and look.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/HunterPaladin.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/equipment/PreviewHero.h"
#include "game/menus/rebirth/UITabRebirth.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/rules/RebirthRules.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string Panel = "Canvas/Tabs/Rebirth/";
const std::string Body = Panel + "Body/";
const std::string Offer = Body + "Offer/";
const std::string AuraList = Body + "Auras/List/Viewport/Content";
const std::string Confirm = "PopupCanvas/ConfirmPopup/Card/";

class RebirthTab : public ::testing::Test {
protected:
    // The game must be booted before the record is fetched. The cost table is copied here, ahead
    // of the test body, so that the copy holds the costs as they were before CostTable replaces
    // them.
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        ASSERT_TRUE(h->Boot());
        user = DataManager::Instance()->UserData();
        ASSERT_NE(user, nullptr);
        _table = GameBaseData::Instance().auraBaseData.rebirthLvUpPoint;
        user->SetStageNum(31);  // the top bar's rebirth button opens
    }
    // The tables outlive the game in this process: put back what a test changed.
    void TearDown() override {
        const_cast<std::vector<int>&>(GameBaseData::Instance().auraBaseData.rebirthLvUpPoint) = _table;
    }
    // Entry n is the price of going from level n to n + 1, so with {30, 45, 60, 80} a player at
    // level 3 needs 80 points. Call it before Open, as the tests here do, so that the panel is
    // drawn from the new costs.
    void CostTable(std::vector<int> costs) {
        const_cast<std::vector<int>&>(GameBaseData::Instance().auraBaseData.rebirthLvUpPoint) = std::move(costs);
    }
    bool Shown(const std::string& path) const { return test::Shown(*h, path); }
    std::string TextOf(const std::string& path) const { return test::Say(*h, path); }
    /// The rebirth button, then the confirmation's action.
    void RebirthConfirmed() {
        // An ASSERT in a helper returns from the helper alone, so the calling test carries on
        // after a failure here and its own checks have to notice it.
        ASSERT_TRUE(h->Click(Offer + "BtnRebirth"));
        h->Advance(0.3);
        ASSERT_TRUE(h->Click(Confirm + "Yes"));
    }
    // Uses EXPECT because ASSERT needs a function that returns void. The result is null when the
    // panel or its component is not found, so tests that use the pointer assert it first.
    UITabRebirth* Open() {
        EXPECT_TRUE(h->Click("Canvas/TopBar/Rebirth"));
        EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Rebirth);
        h->Advance(0.3);
        engine::GameObject* panel = h->Find("Canvas/Tabs/Rebirth");
        return panel ? panel->GetComponent<UITabRebirth>() : nullptr;
    }
    // Takes a position in the aura list, but the cell's name is built from that aura's id, so the
    // two may differ. The index is not checked and must lie inside auraInfos.
    std::string CellPath(int i) const {
        return AuraList + "/Aura" + std::to_string(GameBaseData::Instance().auraBaseData.auraInfos[static_cast<std::size_t>(i)].id);
    }

    std::unique_ptr<GameHarness> h;
    UserData* user = nullptr;
    std::vector<int> _table;
};

// The points are the stage plus 30 for each full 30 stages: 59 gives 59 + 30 = 89, 60 gives 60 +
// 60 = 120 and 90 gives 90 + 90 = 180. Stage 30 already has a sum, 60, although a rebirth is
// refused until 31; the two rules are separate.
TEST(RebirthRulesTest, PointsAddThirtyForEachFullThirtyStages) {
    struct Case {
        int stage, points;
    };
    for (const Case& c : {Case{31, 61}, Case{59, 89}, Case{90, 180}, Case{45, 75}, Case{60, 120}, Case{30, 60}})
        EXPECT_EQ(RebirthRules::EarnPoint(c.stage), c.points) << c.stage;
    EXPECT_FALSE(RebirthRules::CanRebirth(30));
    EXPECT_TRUE(RebirthRules::CanRebirth(31));
}

TEST_F(RebirthTab, SeveralLevelsAtOnceCarryTheRemainderAndThePastTableCostsGrowBy50) {
    CostTable({100, 80});
    user->rebirthLv = 0;
    user->rebirthPoint = 40;
    // 40 + 150 = 190 points pay 100 for level 1 and 80 for level 2. The 10 left do not reach the
    // next cost, so they stay as progress, and the return value is the number of levels gained.
    EXPECT_EQ(RebirthRules::AddRebirthPoints(*user, 150, GameBaseData::Instance().auraBaseData), 2);
    EXPECT_EQ(user->rebirthLv, 2);
    EXPECT_EQ(user->rebirthPoint, 10);
    // Past the table: 80 + 50 = 130 for level 2, then 180.
    const AuraBaseData& auras = GameBaseData::Instance().auraBaseData;
    EXPECT_EQ(auras.GetRebirthLvUpPoint(2), 130);
    EXPECT_EQ(auras.GetRebirthLvUpPoint(3), 180);
    // 10 + 300 = 310 pays 130 and then exactly 180, so points equal to the cost are enough for a
    // level and zero remains.
    EXPECT_EQ(RebirthRules::AddRebirthPoints(*user, 300, auras), 2);
    EXPECT_EQ(user->rebirthLv, 4);
    EXPECT_EQ(user->rebirthPoint, 0);
}

TEST_F(RebirthTab, AtStage30OnlyTheDisabledButtonShowsAndPast30TheOfferFollowsTheStage) {
    user->SetStageNum(31);
    // Going up to 31 and back to 30 separates the best stage from the current one. The label keeps
    // 31, while the reward and the button go by the current stage: 60 points for stage 30, where
    // 31 would give 61.
    user->SetStageNum(30);
    UITabRebirth* tab = Open();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(TextOf(Offer + "StageNum"), "Max Stage : <color=#4af31b>31</color>");  // the best of this run
    EXPECT_EQ(TextOf(Offer + "Reward/Points"), "x60");
    EXPECT_FALSE(Shown(Offer + "BtnRebirth"));
    EXPECT_TRUE(Shown(Offer + "BtnDisabled"));
    // The hero reaches stage 59 behind the panel: within a second the offer says so.
    user->SetStageNum(59);
    h->Advance(1.1);
    EXPECT_EQ(TextOf(Offer + "Reward/Points"), "x89");
    EXPECT_TRUE(Shown(Offer + "BtnRebirth"));
    EXPECT_FALSE(Shown(Offer + "BtnDisabled"));
}

// Each level adds 5% to power and HP, so level 3 reads 15%. The gauge works in points, not in a
// fraction: its maximum is the cost at index 3, which is 80, and its value is the 20 points held.
TEST_F(RebirthTab, LevelGaugeAndBonusTexts) {
    CostTable({30, 45, 60, 80});
    user->rebirthLv = 3;
    user->rebirthPoint = 20;
    Open();
    EXPECT_EQ(TextOf(Offer + "Level"), "Lv. 3");
    EXPECT_EQ(TextOf(Offer + "PlusPower/Value"), "15%");
    EXPECT_EQ(TextOf(Offer + "PlusHp/Value"), "15%");
    EXPECT_EQ(TextOf(Offer + "Gauge/Caption"), "20 / 80");
    auto* gauge = h->Find(Offer + "Gauge")->GetComponent<engine::ui::Slider>();
    EXPECT_FLOAT_EQ(gauge->maxValue(), 80.0f);
    EXPECT_FLOAT_EQ(gauge->value(), 20.0f);
}

TEST_F(RebirthTab, AuraCellsLockBelowTheirLevelAndEquipOrUnequipThePreviewAndTheHero) {
    const auto& auras = GameBaseData::Instance().auraBaseData.auraInfos;
    ASSERT_GE(auras.size(), 3u);
    // One level short is the nearest case that must still be locked. The first aura has to be open
    // at this level, or the Equip click on its cell further down finds no button.
    user->rebirthLv = auras[2].unlockLv - 1;
    // Id 0 stands for no aura equipped, and unequipping brings the record back to it.
    user->activeMyAuraInfo.id = 0;
    UITabRebirth* tab = Open();
    ASSERT_NE(tab, nullptr);
    for (std::size_t i = 0; i < auras.size(); ++i) ASSERT_TRUE(Shown(CellPath(static_cast<int>(i)))) << i;
    // The third aura is one level out of reach: its level, and no button.
    const std::string locked = CellPath(2);
    EXPECT_TRUE(Shown(locked + "/Locked"));
    EXPECT_TRUE(Shown(locked + "/LayerLocked"));
    EXPECT_EQ(TextOf(locked + "/Locked/Level"), "Lv. " + std::to_string(auras[2].unlockLv));
    EXPECT_FALSE(Shown(locked + "/Equip"));
    EXPECT_FALSE(Shown(locked + "/UnEquip"));

    ASSERT_TRUE(h->Click(CellPath(0) + "/Equip"));
    EXPECT_EQ(user->activeMyAuraInfo.id, auras[0].id);
    EXPECT_TRUE(Shown(CellPath(0) + "/TagEquip"));
    EXPECT_TRUE(Shown(CellPath(0) + "/UnEquip"));
    EXPECT_FALSE(Shown(CellPath(0) + "/Equip"));
    PreviewHero* preview = tab->_preview.get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->objAuras[0]->activeInHierarchy());
    EXPECT_FALSE(preview->objAuras[1]->activeInHierarchy());
    auto* hero = dynamic_cast<HunterPaladin*>(StageController::Instance()->hunter.get());
    ASSERT_NE(hero, nullptr);
    // The aura under the hero is counted after one more frame, while the record, the cell and the
    // preview are checked straight after the click.
    h->Frame();
    EXPECT_EQ(hero->_objAura->childCount(), 1);

    ASSERT_TRUE(h->Click(CellPath(0) + "/UnEquip"));
    EXPECT_EQ(user->activeMyAuraInfo.id, 0);
    EXPECT_FALSE(preview->objAuras[0]->activeInHierarchy());
    h->Frame();
    EXPECT_EQ(hero->_objAura->childCount(), 0);
    EXPECT_TRUE(Shown(CellPath(0) + "/Equip"));
}

TEST_F(RebirthTab, TheRebirthPlaysTheStoneAndGaugeThenRestartsAtStage1Stronger) {
    CostTable({30, 45, 60, 80});
    user->rebirthLv = 0;
    user->rebirthPoint = 10;
    user->SetStageNum(35);  // earns 35 + 30 = 65: level 1 (30), level 2 (45) with 0 left ... 10 + 65 = 75
    // Taken before the rebirth because the level raises the power; the ratio at the end is
    // measured against it.
    const float powerBefore = user->TotalPower();
    UITabRebirth* tab = Open();
    ASSERT_NE(tab, nullptr);
    RebirthConfirmed();
    EXPECT_TRUE(Shown(Body + "Preview/FxRebirthStone"));
    EXPECT_TRUE(Shown(Panel + "BlockPanel"));
    // Taps during the sequence reach nothing.
    ASSERT_TRUE(h->Click(Panel + "Close"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Rebirth);
    h->Advance(1.3 + 1.05);
    auto* gauge = h->Find(Offer + "Gauge")->GetComponent<engine::ui::Slider>();
    EXPECT_FLOAT_EQ(gauge->value(), 30.0f);  // filled to this level's cost, not beyond
    EXPECT_EQ(TextOf(Offer + "Gauge/Caption"), "30 / 30");
    h->Advance(0.6);
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);
    EXPECT_EQ(user->rebirthLv, 2);
    EXPECT_EQ(user->rebirthPoint, 0);
    EXPECT_EQ(user->StageNum(), 1);
    // Two levels at 5% each make 1.10. A single level would give 1.05, which is outside the
    // tolerance.
    EXPECT_NEAR(user->TotalPower() / powerBefore, 1.10f, 0.01f);
}

TEST_F(RebirthTab, LeavingTheTabDuringTheSequenceStillRebirthsOnce) {
    CostTable({30, 45, 60, 80});
    user->rebirthLv = 0;
    user->rebirthPoint = 0;
    user->SetStageNum(40);  // earns 70: levels 1 and 2 (30 + 45 = 75 > 70), so level 1 with 40 left
    Open();
    RebirthConfirmed();
    h->Advance(0.5);
    // The click comes half a second into a sequence that takes about three. The record is read
    // with no further frame, so leaving the tab has to complete the rebirth at once: 70 - 30 = 40,
    // which is less than the 45 for level 2.
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Upgrade"));  // the bottom menu sits over the panel's blocker
    EXPECT_EQ(user->rebirthLv, 1);
    EXPECT_EQ(user->rebirthPoint, 40);
    EXPECT_EQ(user->StageNum(), 1);
    h->Advance(4.0);  // nothing of the cut sequence runs later
    EXPECT_EQ(user->rebirthLv, 1);
    EXPECT_EQ(user->rebirthPoint, 40);
}

TEST_F(RebirthTab, TheConfirmationNamesWhatIsLostAndGainedAndCancelChangesNothing) {
    CostTable({30, 45, 60, 80});
    const auto& auras = GameBaseData::Instance().auraBaseData.auraInfos;
    ASSERT_FALSE(auras.empty());
    // One level below the first aura, so that this rebirth unlocks it and the message has an aura
    // to name. The 88 points cover any single cost in the table above, the highest being 80.
    user->rebirthLv = auras[0].unlockLv - 1;
    user->rebirthPoint = 0;
    user->powerLv = 30;
    user->hpLv = 25;
    user->recoveryLv = 10;
    user->SetStageNum(58);  // earns 58 + 30 = 88
    Open();
    EXPECT_EQ(TextOf(Offer + "StageNum"), "Max Stage : <color=#4af31b>58</color>");
    ASSERT_TRUE(h->Click(Offer + "BtnRebirth"));
    h->Advance(0.3);
    ASSERT_TRUE(Shown(Confirm + "Yes"));
    EXPECT_EQ(TextOf(Confirm + "Ribbon/Text"), "Rebirth");
    const std::string message = TextOf(Confirm + "Message");
    EXPECT_NE(message.find("stage 58 (back to 1), Power Lv. 30, HP Lv. 25, Recovery Lv. 10"), std::string::npos) << message;
    EXPECT_NE(message.find("88 points"), std::string::npos) << message;
    EXPECT_NE(message.find("aura " + auras[0].name), std::string::npos) << message;
    EXPECT_EQ(TextOf(Confirm + "Yes/Text"), "Rebirth");
    EXPECT_EQ(TextOf(Confirm + "No/Text"), "Cancel");
    // Cancel on the left, the rebirth on the right.
    EXPECT_LT(h->ScreenRectOf(Confirm + "No")->CentreX(), h->ScreenRectOf(Confirm + "Yes")->CentreX());

    ASSERT_TRUE(h->Click(Confirm + "No"));
    // Long enough for a whole rebirth sequence to have played, had Cancel started one.
    h->Advance(3.0);
    EXPECT_FALSE(Shown(Confirm + "Yes"));
    EXPECT_FALSE(Shown(Body + "Preview/FxRebirthStone"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Rebirth);
    // A lower bound, since the running battle may move the stage; a rebirth would have put it back
    // to 1.
    EXPECT_GE(user->StageNum(), 57);  // the battle went on behind the panel
    EXPECT_EQ(user->powerLv, 30);
    EXPECT_EQ(user->rebirthLv, auras[0].unlockLv - 1);
}

}  // namespace
