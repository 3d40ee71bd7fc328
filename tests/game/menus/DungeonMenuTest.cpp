// The dungeons tab and the dungeon reward panel, through the real battle screen: what the cells show, entries
// by the button and by adverts, and the reward panel of each kind of run.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/HunterPaladin.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/dungeons/UIDungeonCell.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ScriptedMobileAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Both prefixes end in a slash so that a name can be appended. They are plain character pointers,
// so one operand has to be made a std::string before +.
constexpr const char* Cells = "Canvas/Tabs/Dungeon/Body/List/Viewport/Content/";
constexpr const char* Reward = "Canvas/Tabs/DungeonReward/Body/";

UserData& Record(GameHarness& h) { return *h.Get<DataManager>()->Record(); }
StageController& Stage(GameHarness& h) { return *h.Get<StageController>(); }
BotUIController& Bot() { return *BotUIController::Instance(); }

// An absent object counts as hidden, so a false result does not tell a hidden part from a path
// that matches nothing.
bool Shown(GameHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    return o != nullptr && o->activeInHierarchy();
}

// An absent object yields a marker that shows up in the failure message; an object that exists
// must carry a Text, since the component is dereferenced unchecked.
std::string TextAt(GameHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    return o != nullptr ? o->GetComponent<engine::ui::Text>()->text() : "<missing>";
}

// Without a part the path is the cell itself: Cell("SKILL") ends in "/SKILL", and Cell("SKILL",
// "Enter") in "/SKILL/Enter".
std::string Cell(const char* type, const std::string& part = {}) {
    return std::string(Cells) + type + (part.empty() ? "" : "/" + part);
}

/// A player past stage 20 at `level`, in the game.
void BootAtLevel(GameHarness& h, int level) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(h.Boot());
    h.Frame();
    Record(h).level = level;
    Record(h).SetStageNum(22);
}

/// Lets the run that just started end by the hero's death and the stored stage come back.
void FinishRunByDeath(GameHarness& h) {
    // A run does not count as started at the moment of entry, so a little over a second passes
    // before the check.
    h.Advance(1.05);
    ASSERT_TRUE(Stage(h).IsDungeon());
    // The damage is 0, so the death rests on the second argument and not on the hero's health.
    h.Get<HunterPaladin>()->GetDamage(0, true);
    h.Advance(2.0 + 1.1);
    ASSERT_FALSE(Stage(h).IsDungeon());
    // ToggleTab closes a tab that is open and opens one that is not, so it may be called only if
    // the run really left its reward panel up. Afterwards the bottom menu can be clicked again
    // from a known state.
    if (Bot().CurrentTab() == EnumBotTab::DungeonReward) Bot().ToggleTab(EnumBotTab::DungeonReward);
}

}  // namespace

// Level 9 is one below the 10 that CRAFT_DEF asks for, while SKILL is already open, so the same
// list shows a locked and an enterable cell.
TEST(DungeonMenu, CellsShowTheLockBelowTheirLevelAndEnterBooksTheCoolDown) {
    GameHarness h;
    BootAtLevel(h, 9);
    ASSERT_TRUE(h.Click("Canvas/BotMenu/Dungeon"));
    ASSERT_EQ(Bot().CurrentTab(), EnumBotTab::Dungeon);
    // One cell per dungeon of the table.
    for (const DungeonInfo& info : GameBaseData::Instance().dungeonData.dungeonInfos)
        EXPECT_TRUE(Shown(h, Cell(ToString(info.type).data()))) << ToString(info.type);
    EXPECT_EQ(TextAt(h, Cell("CRAFT_DEF", "Name")), "Requires Lv. 10");
    EXPECT_TRUE(Shown(h, Cell("CRAFT_DEF", "Block")));
    EXPECT_FALSE(Shown(h, Cell("CRAFT_DEF", "Enter")));
    EXPECT_EQ(TextAt(h, Cell("SKILL", "Name")), "Skill dungeon");
    EXPECT_FALSE(Shown(h, Cell("SKILL", "Block")));
    EXPECT_TRUE(Shown(h, Cell("SKILL", "Enter")));
    EXPECT_FALSE(Shown(h, Cell("SKILL", "Timer")));

    ASSERT_TRUE(h.Click(Cell("SKILL", "Enter")));
    const MyDungeonInfo& skill = Record(h).GetMyDungeonInfo(DungeonType::SKILL);
    // Compared before time moves on, so the remaining time must equal the table's cool-down
    // exactly.
    EXPECT_EQ(skill.remainTime, GameBaseData::Instance().dungeonData.GetDungeonInfo(DungeonType::SKILL)->coolTime);
    // Entering by the button leaves the advert entries alone.
    EXPECT_EQ(skill.remainRvCount, 5);
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::None);
    EXPECT_TRUE(h.LogContains("DUNGEON_ENTER"));
    FinishRunByDeath(h);

    ASSERT_TRUE(h.Click("Canvas/BotMenu/Dungeon"));
    EXPECT_FALSE(Shown(h, Cell("SKILL", "Enter")));
    EXPECT_TRUE(Shown(h, Cell("SKILL", "Timer")));
    // The run took 1.05 + 3.1 seconds of game time, so only the minutes are compared and the exact
    // second does not matter.
    EXPECT_EQ(TextAt(h, Cell("SKILL", "Timer/Text")).substr(0, 3), "29:");
    EXPECT_TRUE(Shown(h, Cell("SKILL", "Ad")));
    EXPECT_EQ(TextAt(h, Cell("SKILL", "Ad/Count")), "5/5");
    // The countdown ticks while the tab is open, and Enter comes back when it is over.
    Record(h).GetMyDungeonInfo(DungeonType::SKILL).remainTime = 2;
    // Longer than the 2 seconds left, so the countdown reaches its end with the tab still open.
    h.Advance(3.1);
    EXPECT_TRUE(Shown(h, Cell("SKILL", "Enter")));
    EXPECT_FALSE(Shown(h, Cell("SKILL", "Timer")));
    EXPECT_FALSE(Shown(h, Cell("SKILL", "Ad")));
}

TEST(DungeonMenu, TheAdvertCountShowsOnlyWhereAdvertsAreAllowed) {
    GameHarness h;
    BootAtLevel(h, 20);
    for (DungeonType type : {DungeonType::COIN, DungeonType::CRAFT_ABC}) {
        // Both cells get the same cool-down and advert count, so the isRvPossible flag below is
        // what makes them differ.
        Record(h).GetMyDungeonInfo(type).remainTime = 100;
        Record(h).GetMyDungeonInfo(type).remainRvCount = 5;
    }
    ASSERT_TRUE(h.Click("Canvas/BotMenu/Dungeon"));
    // The coin dungeon's cell, as it would be for a dungeon without advert entries.
    DungeonInfo noAdverts = *GameBaseData::Instance().dungeonData.GetDungeonInfo(DungeonType::COIN);
    // noAdverts is a copy, so the shared dungeon table keeps its own value.
    noAdverts.isRvPossible = false;
    h.Find(Cell("COIN"))->GetComponent<UIDungeonCell>()->SetData(noAdverts);
    h.Frame();
    EXPECT_TRUE(Shown(h, Cell("COIN", "Timer")));
    EXPECT_FALSE(Shown(h, Cell("COIN", "Ad")));
    EXPECT_TRUE(Shown(h, Cell("CRAFT_ABC", "Ad")));
    EXPECT_EQ(TextAt(h, Cell("CRAFT_ABC", "Ad/Count")), "5/5");

    // A rune dungeon's cell, were the table to list one, offers Enter but cannot be entered.
    DungeonInfo rune = noAdverts;
    rune.type = DungeonType::RUNE;
    UIDungeonCell* cell = h.Find(Cell("COIN"))->GetComponent<UIDungeonCell>();
    cell->SetData(rune);
    EXPECT_EQ(cell->_txtDungeon->text(), "Artifact dungeon");
    // The handler is called directly on the cell, which still sits at the COIN path although its
    // data now says RUNE.
    cell->ClickEnter();
    // As long as a started run needs to show in FinishRunByDeath, so a false here means no entry
    // and not one still on its way.
    h.Advance(1.1);
    EXPECT_FALSE(Stage(h).IsDungeon());
    // A refused entry must not book a cool-down either.
    EXPECT_EQ(Record(h).GetMyDungeonInfo(DungeonType::RUNE).remainTime, 0);
}

TEST(DungeonMenu, AdvertEntriesCountDownFromFiveAndFailuresMakeNoEntry) {
    GameHarnessOptions options;
    // With scripted adverts the test itself decides when one loads, opens, pays and closes.
    options.scriptedAds = true;
    GameHarness h(options);
    BootAtLevel(h, 20);
    // A reference into the record, so the later checks read what the game has written since.
    MyDungeonInfo& abc = Record(h).GetMyDungeonInfo(DungeonType::CRAFT_ABC);
    // With the cool-down running, the cell offers the advert entry in place of Enter.
    abc.remainTime = 900;
    abc.remainRvCount = 5;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.Click("Canvas/BotMenu/Dungeon"));
        // The load has to finish before the click; with nothing loaded, the click leads to the
        // AdLoading tab, as checked further down.
        h.Ads()->LastRewarded().FinishLoad();
        ASSERT_TRUE(h.Click(Cell("CRAFT_ABC", "Ad")));
        ScriptedMobileAds::Rewarded& ad = h.Ads()->LastRewarded();
        ad.Open();
        // The reward comes between opening and closing. This call is the one difference from the
        // failed case below, which opens and closes without it.
        ad.Earn();
        ad.Close();
        EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::None);
        FinishRunByDeath(h);
        // The type of the last run is still readable after the run is over, which tells that the
        // right dungeon was entered.
        EXPECT_EQ(Stage(h).DungeonType(), DungeonType::CRAFT_ABC);
    }
    // Three entries out of five leave 2.
    EXPECT_EQ(abc.remainRvCount, 2);
    // Three runs of 1.05 + 3.1 seconds use up about 12.5 of the 900, which leaves some 887.
    EXPECT_GT(abc.remainTime, 880);  // the cool-down is not touched
    ASSERT_TRUE(h.Click("Canvas/BotMenu/Dungeon"));
    EXPECT_EQ(TextAt(h, Cell("CRAFT_ABC", "Ad/Count")), "2/5");

    // Closed without the reward: no entry, the count stays.
    h.Ads()->LastRewarded().FinishLoad();
    ASSERT_TRUE(h.Click(Cell("CRAFT_ABC", "Ad")));
    h.Ads()->LastRewarded().Open();
    h.Ads()->LastRewarded().Close();
    EXPECT_TRUE(h.LogContains("광고 보상 획득 실패"));
    EXPECT_EQ(abc.remainRvCount, 2);
    h.Advance(1.1);
    EXPECT_FALSE(Stage(h).IsDungeon());

    // Nothing loaded: the advert-loading tab, no entry.
    ASSERT_TRUE(h.Click(Cell("CRAFT_ABC", "Ad")));
    EXPECT_TRUE(h.LogContains("광고 아직 로드 안됨"));
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::AdLoading);
    EXPECT_TRUE(Shown(h, "Canvas/Tabs/AdLoading"));
    EXPECT_EQ(abc.remainRvCount, 2);

    // Offline: the same.
    Bot().ToggleTab(EnumBotTab::Dungeon);
    h.Frame();
    GameHarness::SetReachable(false);
    ASSERT_TRUE(h.Click(Cell("CRAFT_ABC", "Ad")));
    // Reachability is a static switch of the harness, so it is turned back on straight after the
    // click.
    GameHarness::SetReachable(true);
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::AdLoading);
    EXPECT_EQ(abc.remainRvCount, 2);

    // At 0 the advert button goes.
    abc.remainRvCount = 0;
    // The count was changed behind the screen's back; reopening the tab makes the cell read it
    // again.
    Bot().ToggleTab(EnumBotTab::Dungeon);
    h.Frame();
    EXPECT_FALSE(Shown(h, Cell("CRAFT_ABC", "Ad")));
    EXPECT_TRUE(Shown(h, Cell("CRAFT_ABC", "Timer")));
}

TEST(DungeonMenu, TheRewardPanelShowsWhatEachKindOfRunPaidAndClaimClosesIt) {
    GameHarness h;
    BootAtLevel(h, 20);
    StageController& stage = Stage(h);

    // The coin dungeon: the summed coins with thousands separators.
    stage._dungeonType = DungeonType::COIN;
    stage.dungeonRewardCoin = 1234567;
    Bot().ToggleTab(EnumBotTab::DungeonReward);
    h.Frame();
    EXPECT_TRUE(Shown(h, std::string(Reward) + "Coins"));
    EXPECT_FALSE(Shown(h, std::string(Reward) + "Items"));
    EXPECT_EQ(TextAt(h, std::string(Reward) + "Coins/Amount"), "1,234,567");
    EXPECT_EQ(TextAt(h, std::string(Reward) + "Heading"), "Gold dungeon");
    // Changes the balance while the panel is up, so the check after Claim would catch a top bar
    // still showing the old amount.
    Record(h).EarnCoin(10);
    ASSERT_TRUE(h.Click(std::string(Reward) + "Claim"));
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::None);
    EXPECT_EQ(TextAt(h, "Canvas/TopBar/Coin/Text"), UtilityFunctions::GetAmountWithComma(Record(h).GetCoin()));

    // A material dungeon: one entry per material won, in the order won.
    stage._dungeonType = DungeonType::CRAFT_DEF;
    // E stands before D on purpose: the panel has to keep this order and not sort by type, so
    // Material0 reads 7 and Material1 reads 12.
    stage.dungeonRewardMaterial = {{Enum_MaterialType::E, 7}, {Enum_MaterialType::D, 12}};
    Bot().ToggleTab(EnumBotTab::DungeonReward);
    h.Frame();
    EXPECT_TRUE(Shown(h, std::string(Reward) + "Items"));
    EXPECT_FALSE(Shown(h, std::string(Reward) + "Coins"));
    EXPECT_TRUE(Shown(h, std::string(Reward) + "Items/Material1"));
    EXPECT_FALSE(Shown(h, std::string(Reward) + "Items/Material2"));
    EXPECT_EQ(TextAt(h, std::string(Reward) + "Items/Material0/Amount"), "7");
    EXPECT_EQ(TextAt(h, std::string(Reward) + "Items/Material1/Amount"), "12");
    // The expected icon name comes from the game's own table, so a renamed sprite does not break
    // the test.
    const std::string sprite = GameBaseData::Instance().materialBaseData.GetMaterialSprite(Enum_MaterialType::E);
    const engine::render::Sprite* shown =
        h.Find(std::string(Reward) + "Items/Material0/Well/Icon")->GetComponent<engine::ui::Image>()->sprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), sprite);
    ASSERT_TRUE(h.Click(std::string(Reward) + "Claim"));
}

TEST(DungeonMenu, TheSkillDungeonsThirtyPointsAreListedOnThePanel) {
    GameHarness h;
    BootAtLevel(h, 20);
    StageController& stage = Stage(h);
    // Sets up the state of a skill run with three bosses beaten, so that ReturnToStage() can be
    // called without fighting.
    stage._isDungeon = true;
    stage._dungeonType = DungeonType::SKILL;
    stage.killSkillBossCount = 3;
    {
        auto source = std::make_unique<engine::ScriptedRandom>();
        // Fixes the draws made while the reward is paid, so that the skills and their order below
        // are known. The source is in place for the ReturnToStage() call alone and is removed
        // before the next frame.
        for (int v : {2, 1, 1, 4, 4, 1, 0, 7, 3}) source->PushInt(v);
        engine::Random::SetSource(std::move(source));
        stage.ReturnToStage();
        engine::Random::SetSource(nullptr);
    }
    h.Frame();
    ASSERT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
    EXPECT_TRUE(Shown(h, std::string(Reward) + "Skills"));
    const std::vector<SkillInfo>& skills = GameBaseData::Instance().skillBaseData.skillInfos;
    // Positions in skillInfos in the order the panel must list them, which is not the table's
    // order: row 0 shows entry 10, row 4 entry 0.
    const int order[] = {10, 8, 1, 4, 0};
    for (int i = 0; i < 5; ++i) {
        const std::string row = std::string(Reward) + "Skills/Skill" + std::to_string(i);
        ASSERT_TRUE(Shown(h, row)) << i;
        const SkillInfo& info = skills[static_cast<std::size_t>(order[i])];
        const MySkillInfo* mine = Record(h).GetMySkill(info.type);
        // The level is read from the record after the payout, so the row must show the level
        // reached and not the one before the run.
        EXPECT_EQ(TextAt(h, row + "/Level"), "Lv. " + std::to_string(mine->level)) << i;
        const engine::render::Sprite* icon = h.Find(row + "/Icon")->GetComponent<engine::ui::Image>()->sprite();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->name(), info.iconImage) << i;
    }
    EXPECT_TRUE(Bot().IsAlertOn(EnumBotTab::Skill));  // level-ups raise the skills tab's alert
}
