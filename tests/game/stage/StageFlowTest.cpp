// The battle played through the real scenes: stage flow, spawning, bosses, kills and their rewards.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/model/MonsterInfo.h"
#include "game/model/GameBaseData.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/Monster.h"
#include "game/characters/MonsterBoss.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/battle/IBattleMenu.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

UserData& Record(GameHarness& h) { return *h.Get<DataManager>()->Record(); }

StageController& Stage(GameHarness& h) { return *h.Get<StageController>(); }

HunterPaladin& Hero(GameHarness& h) { return *h.Get<HunterPaladin>(); }

std::vector<Monster*> LivingMonsters(GameHarness& h) {
    std::vector<Monster*> out;
    for (Monster* m : h.runtime().FindObjectsOfType<Monster>())
        if (m->GetRemainHp() > 0) out.push_back(m);
    return out;
}

/// Makes the hero harmless and unkillable so the field fills up.
void PacifyHero(GameHarness& h) {
    HunterPaladin& hero = Hero(h);
    hero.SetData(1e9f, 0, 0, 1, 0, 0, hero._moveSpeed);
    hero._hp = 1e9f;
}

/// Records what the battle asks of the bottom menu.
class RecordingMenu final : public IBattleMenu {
public:
    std::vector<std::string> calls;
    std::function<void(EnumBotTab)> onAlert;
    void ToggleTab(EnumBotTab tab) override { calls.push_back("ToggleTab " + std::to_string(int(tab))); }
    EnumBotTab CurrentTab() const override { return EnumBotTab::None; }
    void ToggleTabSkillDeckOpen(EnumBotTab tab) override {
        calls.push_back("ToggleTabSkillDeckOpen " + std::to_string(int(tab)));
    }
    void SetAlert(EnumBotTab tab) override {
        calls.push_back("SetAlert " + std::to_string(int(tab)));
        if (onAlert) onAlert(tab);
    }
    void CloseAll() override { calls.push_back("CloseAll"); }
    void SetMenuData() override { calls.push_back("SetMenuData"); }
    void SetRebirthIcon() override { calls.push_back("SetRebirthIcon"); }
    void SetRebirthGauge() override { calls.push_back("SetRebirthGauge"); }
    void SetRebirthAlert(bool on) override { calls.push_back(on ? "SetRebirthAlert on" : "SetRebirthAlert off"); }
};

/// Goes to `stage` and plays until it is set up.
void GoToStage(GameHarness& h, int stage) {
    Stage(h).SetStage(stage);
    h.Advance(1.05);
    ASSERT_EQ(Record(h).StageNum(), stage);
}

}  // namespace

TEST(StageFlow, ANewPlayerClearsStageOneAndReachesStageTwo) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    StageController& stage = Stage(h);
    EXPECT_EQ(Record(h).StageNum(), 1);
    EXPECT_EQ(stage._monsterTotalNum, 20);
    const int coinsBefore = Record(h).GetCoin();
    ASSERT_TRUE(h.RunUntil([&] { return Record(h).StageNum() == 2; }, 240.0));
    EXPECT_GT(Record(h).GetCoin(), coinsBefore);
    EXPECT_TRUE(Record(h).GetLevel() > 1 || Record(h).GetCurrentXp() == 20);  // one point per kill
    // The new stage is set up behind the fade: counters fresh, the old field gone.
    h.Advance(1.1);
    EXPECT_EQ(stage._killMonsterNum, 0);
    EXPECT_LE(stage._spawnMonsterNum, 1);
    EXPECT_TRUE(h.LogContains("Net_Login finish. IsSuccess? : False"));
}

TEST(StageFlow, TheHerosDeathSendsThePlayerOneStageBackAndStageOneRestarts) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    GoToStage(h, 5);
    Hero(h).GetDamage(0, true);
    EXPECT_EQ(Hero(h).Status(), EnumStatus::die);
    h.Advance(2.0 + 1.05);
    EXPECT_EQ(Record(h).StageNum(), 4);
    EXPECT_EQ(Hero(h).Status(), EnumStatus::idle);
    EXPECT_FLOAT_EQ(Hero(h).GetRemainHp(), Hero(h).GetMaxHp());

    GoToStage(h, 1);
    h.Advance(3.0);
    ASSERT_GT(Stage(h)._spawnMonsterNum, 0);
    Hero(h).GetDamage(0, true);
    h.Advance(2.0 + 1.05);
    EXPECT_EQ(Record(h).StageNum(), 1);
    EXPECT_EQ(Stage(h)._spawnMonsterNum, 0);  // the stage started again
    EXPECT_TRUE(LivingMonsters(h).empty());
}

TEST(StageFlow, ABossStageSpawnsOneBossAtItsPlaceAndItsBarFollowsEveryHit) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    StageController& stage = Stage(h);
    // The bar and its text, made here when the screen does not provide them.
    engine::GameObject* bar = engine::GameObject::Create("TestBossBar");
    if (!stage.hud.sliderBossStage) stage.hud.sliderBossStage = bar->AddComponent<engine::ui::Slider>();
    if (!stage.hud.txtBossHp) stage.hud.txtBossHp = bar->AddComponent<engine::ui::Text>();
    PacifyHero(h);
    GoToStage(h, 10);

    std::vector<Monster*> monsters = LivingMonsters(h);
    ASSERT_EQ(monsters.size(), 1u);
    auto* boss = dynamic_cast<MonsterBoss*>(monsters[0]);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(stage._monsterTotalNum, 1);
    const engine::Vector3 at = boss->transform().localPosition();
    // Set up 0.05 s ago: both have taken their first steps towards each other.
    EXPECT_NEAR(at.x, 3.0f, 0.1f);
    EXPECT_NEAR(at.y, -1.1f, 0.01f);
    EXPECT_NEAR(Hero(h).transform().localPosition().x, -5.0f, 0.2f);
    EXPECT_NEAR(Hero(h).transform().localPosition().y, -1.1f, 0.01f);
    const float maxHp = boss->_maxHp;
    // The boss's own HP and power bonus per stage on its table values, not the normal monsters'.
    const MonsterInfo* bossInfo = GameBaseData::Instance().monsterBaseData.GetBossInfo();
    ASSERT_NE(bossInfo, nullptr);
    EXPECT_FLOAT_EQ(maxHp, bossInfo->BaseHp() + 10 * stage.stageRelatedData.AdditionalHpValueBoss());
    ASSERT_NE(stage.stageRelatedData.AdditionalPowerValueBoss(), stage.stageRelatedData.AdditionalPowerValueMonster());
    EXPECT_FLOAT_EQ(boss->GetPower(), bossInfo->BasePower() + 10 * stage.stageRelatedData.AdditionalPowerValueBoss());
    EXPECT_EQ(stage.hud.txtBossHp->text(), fmt::format("{} / {}", maxHp, maxHp));
    EXPECT_FLOAT_EQ(stage.hud.sliderBossStage->value(), maxHp);

    for (float damage : {7.5f, 100.0f}) {
        Hero(h).TryKill(boss, damage);
        h.Advance(0.25);
        EXPECT_FLOAT_EQ(stage.hud.sliderBossStage->value(), boss->GetRemainHp());
        EXPECT_EQ(stage.hud.txtBossHp->text(), fmt::format("{}/{}", int(boss->GetRemainHp()), int(maxHp)));
    }
    Hero(h).TryKill(boss, 0, true);
    h.Advance(0.25);
    EXPECT_FLOAT_EQ(stage.hud.sliderBossStage->value(), 0.0f);
    EXPECT_EQ(stage.hud.txtBossHp->text(), fmt::format("0/{}", int(maxHp)));
    h.Advance(1.0);
    EXPECT_EQ(Record(h).StageNum(), 11);
}

TEST(StageFlow, TheSpawnCapHoldsAndAFreedPlaceIsFilledOnePeriodLater) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    StageController& stage = Stage(h);
    PacifyHero(h);
    const int cap = stage.stageRelatedData.MaxActiveMonsterOnStage();
    int most = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        h.Frame();
        const int alive = static_cast<int>(LivingMonsters(h).size());
        ASSERT_LE(alive, cap);
        ASSERT_EQ(alive, Hero(h).GetTargetCount());
        ASSERT_LE(stage._spawnMonsterNum, stage._monsterTotalNum);
        most = std::max(most, alive);
    }
    EXPECT_EQ(most, cap);
    EXPECT_EQ(stage._spawnMonsterNum, cap);  // spawning paused at the cap

    Monster* victim = LivingMonsters(h).front();
    ASSERT_TRUE(Hero(h).TryKill(victim, 0, true));
    Hero(h)._targetObjects.erase(std::find(Hero(h)._targetObjects.begin(), Hero(h)._targetObjects.end(),
                                           engine::Ref<BaseCharacter>(victim)));
    h.Advance(1.05);
    EXPECT_EQ(stage._spawnMonsterNum, cap + 1);
    EXPECT_EQ(static_cast<int>(LivingMonsters(h).size()), cap);
}

TEST(StageFlow, AStageSpawnsExactlyTheMonstersItHolds) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();
    StageController& stage = Stage(h);
    PacifyHero(h);
    const int total = stage._monsterTotalNum;
    ASSERT_GT(total, stage.stageRelatedData.MaxActiveMonsterOnStage());
    std::vector<Monster*> seen;
    // The hero forgets its targets every frame, so the cap never holds spawning back and only the stage's
    // total can stop it; nothing is killed, so the stage never ends.
    for (int frame = 0; frame < 60 * static_cast<int>((total + 5) * stage._spawnPeriod + 2); ++frame) {
        Hero(h)._targetObjects.clear();
        h.Frame();
        for (Monster* m : h.runtime().FindObjectsOfType<Monster>())
            if (std::find(seen.begin(), seen.end(), m) == seen.end()) seen.push_back(m);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), total);
    EXPECT_EQ(stage._spawnMonsterNum, total);
    EXPECT_EQ(Record(h).StageNum(), 1);
}

TEST(StageFlow, AKillPaysMaterialsThenCoinsAndExperienceExactlyOnce) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    StageController& stage = Stage(h);
    UserData& user = Record(h);
    PacifyHero(h);
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 5.0));
    Monster* monster = LivingMonsters(h).front();
    ASSERT_FALSE(monster->GetMaterialDropInfo().empty());

    // Coins enough for an upgrade but one: the coin payment raises the upgrade alert, which is where we look.
    RecordingMenu menu;
    stage.botMenu = &menu;
    user.SetCoin(0);
    int materialsAtCoins = -1, xpAtCoins = -1, levelAtCoins = -1;
    auto materials = [&] {
        int n = 0;
        for (const MyMaterialInfo& m : user.myMaterialInfo) n += m.amount;
        return n;
    };
    const int materialsBefore = materials();
    const int xpBefore = user.GetCurrentXp();
    menu.onAlert = [&](EnumBotTab tab) {
        if (tab != EnumBotTab::Upgrade || materialsAtCoins >= 0) return;
        materialsAtCoins = materials();
        xpAtCoins = user.GetCurrentXp();
        levelAtCoins = user.GetLevel();
    };
    user.SetCoin(user.powerLv * UserData::UpgradePricePerLevel - monster->GetCoinValue());
    const int coinsBefore = user.GetCoin();
    const int killsBefore = stage._killMonsterNum;

    auto scripted = std::make_unique<engine::ScriptedRandom>();
    for (std::size_t i = 0; i < monster->GetMaterialDropInfo().size(); ++i) scripted->PushInt(0);  // every roll drops
    engine::Random::SetSource(std::move(scripted));
    for (int hit = 0; hit < 4; ++hit) Hero(h).TryKill(monster, 1e6f);  // the kill, then three hits on the corpse
    engine::Random::InitState(7);

    EXPECT_GT(materialsAtCoins, materialsBefore);  // materials came first
    EXPECT_EQ(materials(), materialsAtCoins);
    EXPECT_TRUE(xpAtCoins == xpBefore + 1 || levelAtCoins > 1);  // experience before the coins, as a kill pays
    EXPECT_EQ(user.GetCoin(), coinsBefore + monster->GetCoinValue());
    EXPECT_EQ(stage._killMonsterNum, killsBefore + 1);
    stage.botMenu = nullptr;
}

TEST(StageFlow, ALevelUpDuringAClearComesBeforeTheStageChange) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    StageController& stage = Stage(h);
    UserData& user = Record(h);
    PacifyHero(h);
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 5.0));
    Monster* last = LivingMonsters(h).front();
    stage._killMonsterNum = stage._monsterTotalNum - 1;
    stage._spawnMonsterNum = stage._monsterTotalNum;
    user.currentLevelXp = user.GetCurrentMaxXp() - 1;
    const int level = user.GetLevel();
    engine::Log::ClearRecent();
    Hero(h).TryKill(last, 1e6f);
    EXPECT_EQ(user.GetLevel(), level + 1);
    EXPECT_EQ(user.StageNum(), 2);
    // The level-up blast ran first: the hero is full again and the field's monsters died with it.
    EXPECT_FLOAT_EQ(Hero(h)._hp, Hero(h)._maxHp);
    EXPECT_TRUE(LivingMonsters(h).empty());
    EXPECT_EQ(stage._isChangeStage, Enum_FadeInOut::ToOpaque);
}

TEST(StageFlow, MonsterCountsAndStageBonusesFollowTheStageNumber) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();  // the battle starts with the scene's first frame
    StageController& stage = Stage(h);
    const StageRelatedData& table = stage.stageRelatedData;
    struct Case {
        int stage;
        int total;
    };
    for (Case c : {Case{1, 20}, Case{95, 29}, Case{201, 40}}) {
        stage.SetNewStageData(c.stage);
        EXPECT_EQ(stage._monsterTotalNum, std::min(c.total, table.MaxTotalMonsterOnStage())) << c.stage;
        EXPECT_EQ(stage._monstersHp, c.stage * table.AdditionalHpValueMonster());
        EXPECT_EQ(stage._monstersPower, c.stage * table.AdditionalPowerValueMonster());
    }
    RecordingMenu menu;
    stage.botMenu = &menu;
    stage.SetNewStageData(31);
    stage.SetNewStageData(30);
    std::vector<std::string> alerts;
    for (const std::string& call : menu.calls)
        if (call.rfind("SetRebirthAlert", 0) == 0) alerts.push_back(call);
    EXPECT_EQ(alerts, (std::vector<std::string>{"SetRebirthAlert on", "SetRebirthAlert off"}));
    stage.botMenu = nullptr;
}

TEST(StageFlow, TheDebugPanelGoesToAStageAndAddsCoinsAndIgnoresWhatIsNotANumber) {
    engine::Settings::Set("debug", "1");
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();
    StageController& stage = Stage(h);
    ASSERT_TRUE(stage.tempLevelInputField);
    stage.tempLevelInputField->SetText("7");
    ASSERT_TRUE(h.Click("Canvas/DebugPanel/GoStage"));
    h.Advance(1.05);
    EXPECT_EQ(Record(h).StageNum(), 7);
    EXPECT_EQ(stage.tempLevelInputField->text(), "");

    stage.tempLevelInputField->SetText("seven");
    ASSERT_TRUE(h.Click("Canvas/DebugPanel/GoStage"));
    h.Advance(1.05);
    EXPECT_EQ(Record(h).StageNum(), 7);
    EXPECT_EQ(stage.tempLevelInputField->text(), "seven");

    const int coins = Record(h).GetCoin();
    stage.tempCoinInputField->SetText("250");
    ASSERT_TRUE(h.Click("Canvas/DebugPanel/AddCoin"));
    EXPECT_EQ(Record(h).GetCoin(), coins + 250);
    engine::Settings::Clear();
}
