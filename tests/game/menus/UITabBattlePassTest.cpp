/*
 * Boots a full game for each test, puts the player's record into a chosen battle pass state, then
 * opens the tab from the top bar and reads scene objects by path. Expected goals and rewards come
 * from the GameBaseData table, so the tests follow its numbers but still need its first step to
 * pay gold and some step to give equipment. The battle goes on while frames pass, so coins and
 * kills right after a claim are checked as bounds, while the claim's own statistic is compared
 * exactly.
 */
#include "game/menus/battlepass/UITabBattlePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/battlepass/UIBattlePassCell.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string Steps = "Canvas/Tabs/BattlePass/Body/Steps/List/Viewport/Content/";

UserData& User() { return *DataManager::Instance()->UserData(); }

// A missing object and one hidden by an inactive parent both read as false, so EXPECT_FALSE also
// passes on a mistyped path.
bool Shown(GameHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    return o && o->activeInHierarchy();
}

// Gives "<hidden>" for a missing or inactive object, which keeps it distinct from a visible but
// empty caption. An active object must carry a Text.
std::string TextAt(GameHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    if (!o || !o->activeInHierarchy()) return "<hidden>";
    return o->GetComponent<engine::ui::Text>()->text();
}

class BattlePassTab : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Boot());
        harness.Advance(1.5);  // past the opening fade
    }
    // A failed ASSERT in here ends only this helper, not the calling test. The extra frame runs
    // before any caption is read.
    void OpenTab() {
        ASSERT_TRUE(harness.Click("Canvas/TopBar/BattlePass"));
        ASSERT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::BattlePass);
        harness.Frame();
    }
    GameHarness harness;
};

TEST_F(BattlePassTab, TheCountStopsAtTheGoalAndRestartsAfterTheClaim) {
    const auto& steps = GameBaseData::Instance().battlePassData.battlePassInfos;
    ASSERT_GE(steps.size(), 3u);
    ASSERT_EQ(steps[0].rewardType, Enum_BattlePassRewardType::Gold);
    const int goal = steps[0].killCount;
    // One kill short, then two more: the first AddXp reaches the goal and the second must leave
    // the count there, so a goal of 20 would go 19, 20, 20.
    User().currentBattlePassKillCount = goal - 1;
    User().AddXp();
    User().AddXp();
    EXPECT_EQ(User().currentBattlePassKillCount, goal);
    harness.Advance(1.1);
    EXPECT_TRUE(Shown(harness, "Canvas/TopBar/BattlePass/Alert")) << "the top bar calls for the claim";

    OpenTab();
    EXPECT_EQ(TextAt(harness, "Canvas/Tabs/BattlePass/Ribbon/Title"), "Battle Pass");
    EXPECT_TRUE(Shown(harness, "Canvas/TopBar/BattlePass/Selected")) << "the button that opened it is lit";
    EXPECT_EQ(TextAt(harness, Steps + "Step1/Goal"), "1. Kill " + std::to_string(goal) + " monsters");
    EXPECT_EQ(TextAt(harness, "Canvas/Tabs/BattlePass/Body/Gauge/Caption"),
              "Kill " + std::to_string(goal) + " / " + std::to_string(goal) + " Monsters");
    EXPECT_EQ(TextAt(harness, Steps + "Step1/Reward/Level"), UtilityFunctions::GetAmountWithComma(steps[0].coinAmount));
    ASSERT_TRUE(Shown(harness, Steps + "Step1/Claim"));
    EXPECT_TRUE(Shown(harness, Steps + "Step2/Lock"));
    // The count starts again after a claim: the next goal says its kills are more kills.
    EXPECT_EQ(TextAt(harness, Steps + "Step2/Goal"), "2. Kill " + std::to_string(steps[1].killCount) + " more monsters");
    EXPECT_FALSE(Shown(harness, Steps + "Step2/Claim"));

    const int coins = User().GetCoin();
    const std::int64_t counted = User().myStatisticsInfo.coinByBattlePass;
    ASSERT_TRUE(harness.Click(Steps + "Step1/Claim"));
    EXPECT_GE(User().GetCoin() - coins, steps[0].coinAmount);
    EXPECT_EQ(User().myStatisticsInfo.coinByBattlePass - counted, steps[0].coinAmount);
    EXPECT_EQ(User().nextBattlePassIdx, 1);
    // The count restarts from zero; the bound leaves room for one kill landing right after the
    // claim.
    EXPECT_LE(User().currentBattlePassKillCount, 1);
    // Holds zero-based indexes: Step1 in the scene is entry 0 here.
    EXPECT_EQ(User().myBattlePassRewardIdx, std::vector<int>{0});
    EXPECT_TRUE(Shown(harness, Steps + "Step1/Claimed"));
    EXPECT_FALSE(Shown(harness, Steps + "Step1/Claim"));
    EXPECT_EQ(TextAt(harness, Steps + "Step1/Reward/Level"), "Complete");
    EXPECT_FALSE(Shown(harness, Steps + "Step2/Lock"));
    EXPECT_TRUE(Shown(harness, Steps + "Step3/Lock"));
    // rfind with position 0 is a prefix test. Only the start and the goal are checked, because the
    // count between them may be 0 or already 1.
    EXPECT_EQ(TextAt(harness, "Canvas/Tabs/BattlePass/Body/Gauge/Caption").rfind("Kill ", 0), 0u);
    EXPECT_NE(TextAt(harness, "Canvas/Tabs/BattlePass/Body/Gauge/Caption").find(" / " + std::to_string(steps[1].killCount)),
              std::string::npos);
    ASSERT_TRUE(harness.Click("Canvas/Tabs/BattlePass/Close"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);
    EXPECT_FALSE(Shown(harness, "Canvas/TopBar/BattlePass/Selected"));
}

TEST_F(BattlePassTab, AnItemClaimedAtLevelTwelveIsMadeAtSeventeenAndListedFirst) {
    const auto& steps = GameBaseData::Instance().battlePassData.battlePassInfos;
    // Finds the first equipment step in the table. idx is zero-based while the cells are named
    // from Step1, so index 4 would be Step5.
    int idx = 0;
    while (idx < static_cast<int>(steps.size()) && steps[static_cast<std::size_t>(idx)].rewardType != Enum_BattlePassRewardType::Equipment) ++idx;
    ASSERT_LT(idx, static_cast<int>(steps.size()));
    const BattlePassInfo& step = steps[static_cast<std::size_t>(idx)];
    const std::string cell = Steps + "Step" + std::to_string(idx + 1);
    User().level = 12;
    // Puts the player straight at this step with its goal met, without claiming the earlier ones.
    User().nextBattlePassIdx = idx;
    User().currentBattlePassKillCount = step.killCount;
    // With the key removed, the 1 read at the end can only have been written after this point.
    engine::Prefs::DeleteKey(ToString(step.equipType));
    OpenTab();
    EXPECT_EQ(TextAt(harness, cell + "/Reward/Level"), "Lv. 17");
    EXPECT_EQ(harness.Find(cell + "/Reward")->GetComponent<engine::ui::Image>()->sprite(),
              engine::render::SpriteAtlas::Get(EquipView::GradeFrameArt(step.equipGrade)))
        << "the grade's frame, with its letter";
    // The level caption follows a level-up within a second.
    User().level = 13;
    harness.Advance(1.1);
    EXPECT_EQ(TextAt(harness, cell + "/Reward/Level"), "Lv. 18");
    // Back to 12 before the claim, because the item's level follows the player's: 12 + 5 = 17, as
    // 13 + 5 gave 18.
    User().level = 12;
    harness.Advance(1.1);

    const std::size_t items = User().myEquipList.size();
    ASSERT_TRUE(harness.Click(cell + "/Claim"));
    ASSERT_EQ(User().myEquipList.size(), items + 1);
    const auto made = std::find_if(User().myEquipList.begin(), User().myEquipList.end(), [&](const MyEquipInfo& e) {
        return e.type == step.equipType && e.id == step.equipId && e.level == 17;
    });
    // The iterator is dereferenced next, so a missing item has to end the test here.
    ASSERT_NE(made, User().myEquipList.end());
    EXPECT_EQ(made->grade, step.equipGrade);
    EXPECT_FALSE(made->finalAbilityInfoList.empty());
    // No lower grade may stand before the new item and no higher one after it; equal grades pass
    // on both sides.
    for (auto it = User().myEquipList.begin(); it != made; ++it) EXPECT_GE(it->grade, made->grade);
    for (auto it = made + 1; it != User().myEquipList.end(); ++it) EXPECT_LE(it->grade, made->grade);
    EXPECT_TRUE(BotUIController::Instance()->IsAlertOn(EnumBotTab::Equipment));
    EXPECT_EQ(engine::Prefs::GetInt(ToString(step.equipType)), 1);
    EXPECT_EQ(TextAt(harness, cell + "/Reward/Level"), "Complete");
}

TEST_F(BattlePassTab, PastTheLastGoalTheGaugeIsEmpty) {
    const int count = static_cast<int>(GameBaseData::Instance().battlePassData.battlePassInfos.size());
    // An index equal to the table's size is one past the last step: nothing is left to claim.
    User().nextBattlePassIdx = count;
    User().currentBattlePassKillCount = 0;
    for (int i = 0; i < count; ++i) User().myBattlePassRewardIdx.push_back(i);
    OpenTab();
    // An empty string, not "<hidden>": the caption must still be active.
    EXPECT_EQ(TextAt(harness, "Canvas/Tabs/BattlePass/Body/Gauge/Caption"), "");
    EXPECT_TRUE(Shown(harness, Steps + "Step" + std::to_string(count) + "/Claimed"));
    harness.Advance(1.1);
    EXPECT_EQ(TextAt(harness, "Canvas/TopBar/BattlePassCount"), "");
}

}  // namespace
