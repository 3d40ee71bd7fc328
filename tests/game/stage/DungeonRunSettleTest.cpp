// Every way a dungeon run ends keeps what it earned: the Leave control and the back key, a quit mid-run, the
// process killed mid-run, an advert entry cut off on its reward screen. Checked on the player record and the
// save file after each, through the real scenes.
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/Monster.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/dungeons/UIDungeonCell.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AdOverlay.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

UserData& Record(GameHarness& h) { return *h.Get<DataManager>()->Record(); }
StageController& Stage(GameHarness& h) { return *h.Get<StageController>(); }
HunterPaladin& Hero(GameHarness& h) { return *h.Get<HunterPaladin>(); }

const std::string RewardPanel = "Canvas/Tabs/DungeonReward";

/// The record as the save file holds it now.
UserData Saved(const GameHarness& h) {
    const auto text = h.ReadDataFile(std::string(UserData::SaveFileName));
    auto record = text ? UserData::FromJsonText(*text) : std::nullopt;
    EXPECT_TRUE(record.has_value());
    return record.value_or(UserData{});
}

int SkillPoints(const UserData& user) {
    int total = 0;
    for (const MySkillInfo& skill : user.mySkillList) total += skill.point;
    return total;
}

/// Past stage 20 at level 20, every skill at level 5 with no points (no share of a grant levels one up).
void BootForDungeons(GameHarness& h) {
    ASSERT_TRUE(h.Boot());
    h.Frame();
    UserData& user = Record(h);
    user.level = 20;
    for (MySkillInfo& skill : user.mySkillList) {
        skill.level = 5;
        skill.point = 0;
    }
    user.SetStageNum(22);
    Stage(h).SetStage(22);
    h.Advance(1.05);
}

/// Books `type` through its cell, as the player does, and plays until the run is set up.
void EnterByCell(GameHarness& h, DungeonType type) {
    BotUIController::Instance()->ToggleTab(EnumBotTab::Dungeon);
    h.Frame();
    for (UIDungeonCell* cell : h.runtime().FindObjectsOfType<UIDungeonCell>(false))
        if (cell->_dungeonInfo.type == type) cell->ClickEnter();
    h.Advance(1.05);
    ASSERT_TRUE(Stage(h).IsDungeon());
}

/// The hero can neither hurt nor be hurt: the test decides every kill.
void PacifyHero(GameHarness& h) {
    HunterPaladin& hero = Hero(h);
    hero.SetData(1e9f, 0, 0, 1, 0, 0, hero._moveSpeed);
    hero._hp = 1e9f;
}

/// Fells the living skill boss as the hero's sword does (which is what pays points).
void FellSkillBossBySword(GameHarness& h) {
    ASSERT_TRUE(h.RunUntil([&h] {
        for (Monster* m : h.runtime().FindObjectsOfType<Monster>())
            if (m->Status() != EnumStatus::die) return true;
        return false;
    }, 4.0));
    for (Monster* m : h.runtime().FindObjectsOfType<Monster>()) {
        if (m->Status() == EnumStatus::die) continue;
        Stage(h).KillSkillDungeonBoss();
        Hero(h).TryKill(m, 0, true);
    }
    h.Frame();
}

/// Plays until the reward panel of the last session's run is on screen (after the opening fade).
bool RewardPanelShown(GameHarness& h) {
    return h.RunUntil([&h] { return test::Shown(h, RewardPanel); }, 3.0);
}

int ShownSkillGrants(GameHarness& h) {
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string cell = RewardPanel + "/Body/Skills/Skill" + std::to_string(i);
        if (!test::Shown(h, cell)) continue;
        ++shown;
        EXPECT_FALSE(test::Say(h, cell + "/Name").empty()) << cell;
        EXPECT_EQ(test::Say(h, cell + "/Gain/Text").rfind('+', 0), 0u) << cell;
    }
    return shown;
}

}  // namespace

// The Leave control and the back key both end the endless run as its end would: what it earned stays paid
// and is shown, and the re-entry wait stays as booked at the entry.
TEST(DungeonRunLeave, TheLeaveControlAndTheBackKeyEndTheRunKeepingWhatItEarned) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "Leave control");
        GameHarness h;
        BootForDungeons(h);
        const int materialsBefore = [&] {
            int n = 0;
            for (const MyMaterialInfo& m : Record(h).myMaterialInfo) n += m.amount;
            return n;
        }();
        EnterByCell(h, DungeonType::CRAFT_ALL);
        StageController& stage = Stage(h);
        const int booked = Record(h).GetMyDungeonInfo(DungeonType::CRAFT_ALL).remainTime;
        EXPECT_GT(booked, 0);
        ASSERT_TRUE(test::Shown(h, "Canvas/RunBar/Leave"));
        EXPECT_EQ(test::Say(h, "Canvas/RunBar/Leave/Text"), "Leave");
        EXPECT_EQ(test::Say(h, "Canvas/RunBar/Note"), "Leaving keeps everything the run has earned");
        // A strong hero: he would never fall.
        HunterPaladin& hero = Hero(h);
        hero.SetData(1e9f, 1e6f, 1e6f, 1, 0, 0, hero._moveSpeed);
        hero._hp = 1e9f;
        ASSERT_TRUE(h.RunUntil([&stage] { return !stage.dungeonRewardMaterial.empty(); }, 30.0));
        h.Advance(2.0);

        if (byBackKey)
            h.PressBack();
        else
            ASSERT_TRUE(h.Click("Canvas/RunBar/Leave"));
        h.Frame();
        EXPECT_FALSE(stage.IsDungeon());
        EXPECT_FALSE(test::Shown(h, "Canvas/RunBar"));
        ASSERT_TRUE(test::Shown(h, RewardPanel));
        int won = 0;
        for (const MyMaterialInfo& m : stage.dungeonRewardMaterial) won += m.amount;
        EXPECT_TRUE(test::Shown(h, RewardPanel + "/Body/Items/Material0"));
        EXPECT_EQ(test::Say(h, RewardPanel + "/Body/Items/Material0/Amount"),
                  std::to_string(stage.dungeonRewardMaterial[0].amount));
        int have = 0;
        for (const MyMaterialInfo& m : Record(h).myMaterialInfo) have += m.amount;
        EXPECT_GE(have - materialsBefore, won);
        EXPECT_LE(Record(h).GetMyDungeonInfo(DungeonType::CRAFT_ALL).remainTime, booked);
        EXPECT_GT(Record(h).GetMyDungeonInfo(DungeonType::CRAFT_ALL).remainTime, booked - 60);
        EXPECT_EQ(Record(h).myDungeonRunInfo.state, MyDungeonRunInfo::None);
        h.Advance(1.2);
        EXPECT_EQ(Record(h).StageNum(), 22);
    }
}

// Closing the app after one boss of the skill dungeon pays that boss's points at the quit; the next start shows
// them on the reward panel, named, and pays nothing more.
TEST(DungeonRunQuit, AQuitMidSkillRunPaysTheBossesFelledAndTheNextStartShowsThem) {
    GameHarness h;
    BootForDungeons(h);
    const int before = SkillPoints(Record(h));
    EnterByCell(h, DungeonType::SKILL);
    PacifyHero(h);
    FellSkillBossBySword(h);
    ASSERT_TRUE(Stage(h).IsDungeon());

    h.Quit();
    const UserData saved = Saved(h);
    EXPECT_EQ(SkillPoints(saved) - before, 10);  // one boss: 6 and 4
    EXPECT_EQ(saved.myDungeonRunInfo.state, MyDungeonRunInfo::Settled);
    ASSERT_EQ(saved.myDungeonRunInfo.rewardSkill.size(), 2u);

    ASSERT_TRUE(h.Restart());
    ASSERT_TRUE(RewardPanelShown(h));
    EXPECT_EQ(test::Say(h, RewardPanel + "/Body/Heading"), "Skill dungeon");
    EXPECT_EQ(ShownSkillGrants(h), 2);
    EXPECT_EQ(test::Say(h, RewardPanel + "/Body/Skills/Skill0/Gain/Text"), "+6");
    EXPECT_EQ(test::Say(h, RewardPanel + "/Body/Skills/Skill1/Gain/Text"), "+4");
    EXPECT_EQ(SkillPoints(Record(h)) - before, 10);
    EXPECT_FALSE(Stage(h).IsDungeon());
    ASSERT_TRUE(h.Click(RewardPanel + "/Body/Claim"));

    ASSERT_TRUE(h.Restart());
    h.Advance(2.0);
    EXPECT_FALSE(test::Shown(h, RewardPanel));
    EXPECT_EQ(SkillPoints(Record(h)) - before, 10);
    EXPECT_EQ(Record(h).myDungeonRunInfo.state, MyDungeonRunInfo::None);
}

// The child of the kill test: a skill run with one boss felled and saved (the app lost focus), a second felled
// after the save, then it plays on until the parent kills it.
TEST(DungeonRunKillChild, DISABLED_PlaysASkillRunUntilKilled) {
    const char* dir = std::getenv("BRANNOCH_RUN_CHILD_DIR");
    ASSERT_NE(dir, nullptr);
    GameHarnessOptions options;
    options.dataDir = dir;
    GameHarness h(options);
    BootForDungeons(h);
    EnterByCell(h, DungeonType::SKILL);
    PacifyHero(h);
    FellSkillBossBySword(h);
    h.LoseFocus();  // the save
    h.RegainFocus();
    FellSkillBossBySword(h);
    std::ofstream(std::filesystem::path(dir) / "child-ready") << "ready";
    for (;;) h.Advance(1.0);
}

// The process killed with SIGKILL in the middle of a run: the next start pays what the last save held of the
// run (one boss), once, and shows it; the boss felled after that save is lost with it.
TEST(DungeonRunKill, AProcessKilledMidRunLosesAtMostWhatTheLastSaveHadAndNeverPaysTwice) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brannoch_runkill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fresh process of this same program, running only the child test.
        ::setenv("BRANNOCH_RUN_CHILD_DIR", dir.c_str(), 1);
        const char* args[] = {"brannoch_tests", "--gtest_also_run_disabled_tests",
                              "--gtest_filter=DungeonRunKillChild.DISABLED_PlaysASkillRunUntilKilled", nullptr};
        ::execv("/proc/self/exe", const_cast<char* const*>(args));
        ::_exit(127);
    }
    // The child says when it stands where the kill should land; a child that ends first has failed.
    bool ready = false;
    int status = 0;
    for (int i = 0; i < 6000 && !ready; ++i) {
        if (::waitpid(child, &status, WNOHANG) == child) break;
        ready = fs::exists(dir / "child-ready");
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(ready) << "the child never reached the second boss";

    const auto text = [&dir] {
        std::ifstream in(dir / std::string(UserData::SaveFileName));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto lastSave = UserData::FromJsonText(text);
    ASSERT_TRUE(lastSave.has_value());
    ASSERT_EQ(lastSave->myDungeonRunInfo.state, MyDungeonRunInfo::On);
    EXPECT_EQ(lastSave->myDungeonRunInfo.bossKills, 1);
    const int before = SkillPoints(*lastSave);

    GameHarnessOptions options;
    options.dataDir = dir;
    {
        GameHarness h(options);
        ASSERT_TRUE(h.Boot());
        ASSERT_TRUE(RewardPanelShown(h));
        EXPECT_EQ(ShownSkillGrants(h), 2);
        EXPECT_EQ(SkillPoints(Record(h)) - before, 10);
        EXPECT_FALSE(Stage(h).IsDungeon());
        // Written at once: killed again now, the next start would not pay it a second time.
        EXPECT_EQ(Saved(h).myDungeonRunInfo.state, MyDungeonRunInfo::None);
        EXPECT_EQ(SkillPoints(Saved(h)) - before, 10);
        ASSERT_TRUE(h.Restart());
        h.Advance(2.0);
        EXPECT_FALSE(test::Shown(h, RewardPanel));
        EXPECT_EQ(SkillPoints(Record(h)) - before, 10);
    }
    fs::remove_all(dir);
}

// An advert re-entry quit on the advert's reward screen: the entry is paid (its count spent and saved), and the
// run it bought begins at the next start.
TEST(DungeonRunAdvert, AnAdvertEntryQuitOnItsRewardScreenBeginsAtTheNextStart) {
    engine::Settings::Set("ad-overlay", "1");
    engine::Settings::Set("ad-countdown-seconds", "2");
    GameHarness h;
    BootForDungeons(h);
    EnterByCell(h, DungeonType::CRAFT_ABC);
    Stage(h).LeaveDungeon();
    h.Advance(1.5);
    if (BotUIController::Instance()->CurrentTab() == EnumBotTab::DungeonReward)
        BotUIController::Instance()->ToggleTab(EnumBotTab::DungeonReward);
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    ASSERT_TRUE(h.RunUntil([ads] { return ads->RewardedAd() && ads->RewardedAd()->IsLoaded(); }, 3.0));
    BotUIController::Instance()->ToggleTab(EnumBotTab::Dungeon);
    h.Frame();
    for (UIDungeonCell* cell : h.runtime().FindObjectsOfType<UIDungeonCell>(false))
        if (cell->_dungeonInfo.type == DungeonType::CRAFT_ABC) cell->ClickAd();
    ASSERT_NE(h.Find("AdOverlay"), nullptr);
    ASSERT_TRUE(h.RunUntil([&h] { return h.Get<AdOverlay>()->CanClose(); }, 3.0));
    EXPECT_EQ(Saved(h).GetMyDungeonInfo(DungeonType::CRAFT_ABC).remainRvCount, 4);
    EXPECT_EQ(Saved(h).myDungeonRunInfo.state, MyDungeonRunInfo::Booked);

    ASSERT_TRUE(h.Restart());
    ASSERT_TRUE(h.RunUntil([&h] { return Stage(h).IsDungeon(); }, 4.0));
    EXPECT_EQ(Stage(h).DungeonType(), DungeonType::CRAFT_ABC);
    EXPECT_EQ(Record(h).GetMyDungeonInfo(DungeonType::CRAFT_ABC).remainRvCount, 4);
    engine::Settings::Clear();
}

TEST(DebugPanel, LevelUpRaisesTheLevel) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    const int level = Record(h).GetLevel();
    Stage(h).Test();
    h.Frame();
    EXPECT_EQ(Record(h).GetLevel(), level + 1);
    EXPECT_EQ(Stage(h).hud.txtLevel->text(), std::to_string(level + 1));
}
