// Skills in the real battle, played headless: casting and its refusals, where the effects land, what each
// target rule reaches, the buffs, the coin dungeon, and auto-skill with its advert.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/MonsterTree.h"
#include "game/menus/common/BotUIController.h"
#include "game/model/GameBaseData.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/services/IRewardedAd.h"
#include "game/player/UserData.h"
#include "game/stage/BoardShaker.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ScriptedMobileAds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using T = Enum_SkillType;

/// A table entry changed in place for one test (each test runs in its own process).
SkillInfo& TableSkill(Enum_SkillType type) {
    return const_cast<SkillInfo&>(*GameBaseData::Instance().GetSkillInfo(type));
}

/// The real game on a quiet field: nothing spawns, no monster is out, the hero stands at the centre facing
/// right with no mana, and a long life so that nothing kills him.
class SkillBattle : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarnessOptions options;
        options.scriptedAds = true;
        h = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(h->Boot());
        ASSERT_TRUE(h->RunUntil([] { return StageController::Instance() && StageController::Instance()->hunter; }));
        stage = StageController::Instance();
        hero = dynamic_cast<HunterPaladin*>(stage->hunter.get());
        ASSERT_NE(hero, nullptr);
        user = stage->userData;
        ASSERT_NE(user, nullptr);
        _table = GameBaseData::Instance().skillBaseData.skillInfos;
        Quiet();
    }

    // The tables outlive the game in this process: put back what a test changed.
    void TearDown() override {
        auto& skills = const_cast<std::vector<SkillInfo>&>(GameBaseData::Instance().skillBaseData.skillInfos);
        for (std::size_t i = 0; i < skills.size() && i < _table.size(); ++i) skills[i] = _table[i];
    }

    void Quiet() {
        stage->StopCoroutine(StageController::AutoSpawnMonstersName);
        for (const auto& m : hero->_targetObjects)
            if (m) engine::Destroy(&m->gameObject());
        hero->_targetObjects.clear();
        hero->_targetObject = nullptr;
        h->Frame();
        hero->transform().SetLocalPosition({0, 0, 0});
        hero->transform().SetLocalScale(hero->_originalScale);
        hero->_maxHp = hero->_hp = 1e7f;
        hero->_recovery = 0;
        hero->_power = 10;
        hero->_mana = 0;
        hero->_moveSpeed = 0;  // no walking: positions stay where the test puts them
    }

    /// A monster of the stage at (x, y) from the hero, standing still and harmless. Its reach, which the
    /// hero takes over with it as his target, is nil: the hero's own swings never hit what the skills do.
    MonsterTree* Spawn(float x, float y, float hp = 1e6f) {
        stage->CreateMonster();
        auto* m = dynamic_cast<MonsterTree*>(hero->_targetObjects.back().get());
        EXPECT_NE(m, nullptr);
        m->transform().SetLocalPosition({x, y, 0});
        m->_maxHp = m->_hp = hp;
        m->_moveSpeed = 0;
        m->_power = 0;
        m->_attackDistance = 0;
        hero->_attackDistance = 0;
        return m;
    }

    /// Effect objects of a template now under the character area.
    std::vector<engine::GameObject*> Effects(Enum_SkillType type, bool cast = false) const {
        std::vector<engine::GameObject*> out;
        const std::string id = StageController::SkillEffectId(type, cast);
        engine::Transform& area = cast ? hero->transform() : *stage->characterArea;
        for (int i = 0; i < area.childCount(); ++i)
            if (area.GetChild(i)->gameObject().name() == id) out.push_back(&area.GetChild(i)->gameObject());
        return out;
    }

    void Own(Enum_SkillType type, int level = 1) { user->GetMySkill(type)->level = level; }
    void Deck(std::array<Enum_SkillType, 4> types, Enum_SkillNavi navi = Enum_SkillNavi::First) {
        user->activeSkillSetInfoList[static_cast<std::size_t>(navi)].types = types;
    }

    std::unique_ptr<GameHarness> h;
    StageController* stage = nullptr;
    HunterPaladin* hero = nullptr;
    UserData* user = nullptr;

private:
    std::vector<SkillInfo> _table;
};

TEST_F(SkillBattle, ANewPlayerCanUseTwoSkillsFromTheStart) {
    for (int slot = 0; slot < 2; ++slot) {
        const MySkillInfo* skill = user->GetMyActiveSkill(slot);
        ASSERT_NE(skill, nullptr) << slot;
        EXPECT_GE(skill->level, 1);
        EXPECT_NE(GameBaseData::Instance().GetSkillInfo(skill->type), nullptr);
    }
    hero->SetTarget(Spawn(1.0f, 0));
    hero->_mana = 50;
    const int casts = user->myStatisticsInfo.skillCastCount;
    EXPECT_TRUE(stage->ClickSkill2(user->GetMyActiveSkill(0)));
    EXPECT_TRUE(stage->ClickSkill2(user->GetMyActiveSkill(1)));
    EXPECT_EQ(user->myStatisticsInfo.skillCastCount, casts + 2);  // the statistics count every cast
}

TEST_F(SkillBattle, ACastIsRefusedWithoutTargetOrLifeOrManaAndChangesNothing) {
    TableSkill(T::SoulBlade).mana = 5;
    const MySkillInfo* soulBlade = user->GetMySkill(T::SoulBlade);
    MonsterTree* monster = Spawn(1.0f, 0);

    struct Case {
        const char* name;
        bool target;
        float hp;
        float mana;
        bool casts;
    };
    for (const Case& c : {Case{"no target", false, 100, 50, false}, Case{"dead hero", true, 0, 50, false},
                          Case{"4.9 of 5 mana", true, 100, 4.9f, false}, Case{"exactly 5 mana", true, 100, 5.0f, true}}) {
        SCOPED_TRACE(c.name);
        hero->_targetObject = c.target ? engine::Ref<BaseCharacter>(monster) : engine::Ref<BaseCharacter>();
        hero->_hp = c.hp;
        hero->_mana = c.mana;
        hero->startSkillTiming = false;
        EXPECT_EQ(stage->ClickSkill2(soulBlade, true), c.casts);
        EXPECT_FLOAT_EQ(hero->_mana, c.casts ? 0.0f : c.mana);
        EXPECT_EQ(hero->startSkillTiming, c.casts);  // the dash starts only with a cast
    }
    EXPECT_FALSE(stage->ClickSkill2(nullptr, true));
}

TEST_F(SkillBattle, ACastShowsItsCircleThenItsEffectSoundShakeAndDamageAfterItsDelay) {
    MonsterTree* monster = Spawn(1.2f, 0);
    hero->SetTarget(monster);
    hero->_mana = 50;
    ASSERT_TRUE(stage->ClickSkill2(user->GetMySkill(T::SoulBlade)));
    EXPECT_EQ(hero->_mana, 40.0f);
    h->Advance(0.1);
    EXPECT_TRUE(Effects(T::SoulBlade, true).empty());
    h->Advance(0.15);
    EXPECT_EQ(Effects(T::SoulBlade, true).size(), 1u);  // the cast circle on the hero after 0.2 s
    EXPECT_TRUE(Effects(T::SoulBlade).empty());
    EXPECT_EQ(monster->_hp, monster->_maxHp);
    h->Advance(0.35);
    ASSERT_EQ(Effects(T::SoulBlade).size(), 1u);  // the blade on the target after 0.55 s
    EXPECT_FLOAT_EQ(Effects(T::SoulBlade)[0]->transform().localPosition().x, monster->transform().localPosition().x);
    EXPECT_FLOAT_EQ(monster->_maxHp - monster->_hp, 3.0f * hero->_power);
    EXPECT_TRUE(stage->_boardShaker->runningShake.IsRunning());
}

TEST_F(SkillBattle, EffectsLandByTheTableAndFaceTheHerosWay) {
    Own(T::DarkAttack);
    Own(T::CuttingSoul);
    Own(T::PredatorHunt);
    hero->_mana = 200;
    // Dark Attack: one effect on each of three monsters, a second after the cast.
    std::vector<MonsterTree*> three{Spawn(2, 1), Spawn(-3, -1), Spawn(4, 2)};
    hero->SetTarget(three[0]);
    ASSERT_TRUE(stage->ClickSkill2(user->GetMySkill(T::DarkAttack)));
    h->Advance(0.95);
    EXPECT_TRUE(Effects(T::DarkAttack).empty());
    h->Advance(0.1);
    auto dark = Effects(T::DarkAttack);
    ASSERT_EQ(dark.size(), 3u);
    for (MonsterTree* m : three) {
        const auto at = m->transform().localPosition();
        EXPECT_EQ(std::count_if(dark.begin(), dark.end(), [&](engine::GameObject* fx) {
                      return fx->transform().localPosition().x == at.x && fx->transform().localPosition().y == at.y;
                  }), 1);
    }

    // Facing left, Cutting Soul lands two units to the left, mirrored.
    Quiet();
    hero->_mana = 200;
    hero->SetTarget(Spawn(-1.0f, 0));
    hero->transform().SetLocalScale(hero->_reverseScale);
    ASSERT_TRUE(stage->ClickSkill2(user->GetMySkill(T::CuttingSoul)));
    h->Advance(0.6);
    auto soul = Effects(T::CuttingSoul);
    ASSERT_EQ(soul.size(), 1u);
    EXPECT_FLOAT_EQ(soul[0]->transform().localPosition().x, hero->transform().localPosition().x - 2.0f);
    EXPECT_LT(soul[0]->transform().localScale().x, 0.0f);

    // Predator Hunt whose target vanished during the delay lands one unit in front of the hero.
    Quiet();
    hero->_mana = 200;
    MonsterTree* prey = Spawn(1.0f, 0);
    hero->SetTarget(prey);
    ASSERT_TRUE(stage->ClickSkill2(user->GetMySkill(T::PredatorHunt)));
    engine::Destroy(&prey->gameObject());
    h->Advance(0.6);
    auto hunt = Effects(T::PredatorHunt);
    ASSERT_EQ(hunt.size(), 1u);
    EXPECT_FLOAT_EQ(hunt[0]->transform().localPosition().x, hero->transform().localPosition().x + 1.0f);
}

struct ReachCase {
    Enum_SkillTargetType target;
    bool facesLeft;
    float x, y;
    bool struck;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << static_cast<int>(c.target) << (c.facesLeft ? " left " : " right ") << c.x << "," << c.y;
}

std::string ReachName(const ::testing::TestParamInfo<ReachCase>& info) {
    static const char* const names[] = {"One", "Front", "Surrounding", "All"};
    const ReachCase& c = info.param;
    std::string name = std::string(names[static_cast<int>(c.target)]) + (c.facesLeft ? "FacingLeft" : "") + "_" +
                       std::to_string(static_cast<int>(std::lround(c.x * 10))) + "_" +
                       std::to_string(static_cast<int>(std::lround(c.y * 10)));
    for (char& ch : name)
        if (ch == '-') ch = 'm';
    return name;
}

class SkillReach : public SkillBattle, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SkillReach, TargetRulesStrikeWhatTheyReach) {
    const ReachCase c = GetParam();
    if (c.facesLeft) hero->transform().SetLocalScale(hero->_reverseScale);
    MonsterTree* monster = Spawn(c.x, c.y);
    // The current target stands far off on the other side, so One strikes only it.
    MonsterTree* target = Spawn(c.facesLeft ? 9.0f : -9.0f, 0);
    hero->SetTarget(target);
    SkillInfo skill = *GameBaseData::Instance().GetSkillInfo(T::CuttingSoul);
    skill.targetType = c.target;
    skill.conditionType = Enum_SkillConditionType::None;
    hero->TrySkill(skill, false);
    EXPECT_EQ(monster->_hp < monster->_maxHp, c.struck);
    const bool targetStruck = c.target == Enum_SkillTargetType::One || c.target == Enum_SkillTargetType::All;
    EXPECT_EQ(target->_hp < target->_maxHp, targetStruck);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SkillReach,
    ::testing::Values(
        ReachCase{Enum_SkillTargetType::Front, false, 2.0f, 0, true},
        ReachCase{Enum_SkillTargetType::Front, false, -1.0f, 0, false},   // behind
        ReachCase{Enum_SkillTargetType::Front, false, 4.5f, 0, false},    // just out of reach
        ReachCase{Enum_SkillTargetType::Front, false, 4.4f, 0, true},
        ReachCase{Enum_SkillTargetType::Front, false, 1.0f, 3.0f, true},  // no vertical limit
        ReachCase{Enum_SkillTargetType::Front, true, -2.0f, 0, true},     // facing left: in front is left
        ReachCase{Enum_SkillTargetType::Front, true, 2.0f, 0, false},
        ReachCase{Enum_SkillTargetType::Surrounding, false, 3.4f, 0, true},
        ReachCase{Enum_SkillTargetType::Surrounding, false, -3.4f, 0, true},
        ReachCase{Enum_SkillTargetType::Surrounding, false, 3.5f, 0, false},
        ReachCase{Enum_SkillTargetType::All, false, -6.0f, 2.5f, true},
        ReachCase{Enum_SkillTargetType::One, false, 1.0f, 0, false}),  // only the current target
    ReachName);

TEST_F(SkillBattle, AKillHealsAndRestoresManaUpToTheirMaximum) {
    hero->_maxHp = 100;
    hero->_maxMana = 50;
    SkillInfo skill = *GameBaseData::Instance().GetSkillInfo(T::CuttingSoul);
    skill.conditionType = Enum_SkillConditionType::AfterKill;
    struct Case {
        Enum_SkillBuffType buff;
        int value;
        float before, after;
    };
    for (const Case& c : {Case{Enum_SkillBuffType::HpRecoverPercent, 20, 50, 70}, Case{Enum_SkillBuffType::HpRecoverPercent, 20, 90, 100},
                          Case{Enum_SkillBuffType::ManaRecoverAmount, 8, 45, 50}}) {
        SCOPED_TRACE(static_cast<int>(c.buff) * 1000 + static_cast<int>(c.before));
        skill.buffType = c.buff;
        skill.buffValue = c.value;
        const bool hp = c.buff == Enum_SkillBuffType::HpRecoverPercent;
        (hp ? hero->_hp : hero->_mana) = c.before;
        Spawn(1.0f, 0, 1.0f);  // dies to the strike
        hero->TrySkill(skill, false);
        h->Advance(0.45);
        EXPECT_NEAR(hp ? hero->_hp : hero->_mana, c.before + (hp ? 0.0f : 0.45f), 0.05f);  // not yet
        h->Advance(0.1);
        EXPECT_NEAR(hp ? hero->_hp : hero->_mana, c.after, 0.02f);
        hero->_hp = 100;
    }
    // Without a kill, nothing.
    skill.buffType = Enum_SkillBuffType::HpRecoverPercent;
    hero->_hp = 50;
    Spawn(1.0f, 0);
    hero->TrySkill(skill, false);
    h->Advance(0.6);
    EXPECT_FLOAT_EQ(hero->_hp, 50);
}

TEST_F(SkillBattle, AStunFallsOnlyOnTheStruckSurvivorsAndFollowsItsChance) {
    SkillInfo skill = *GameBaseData::Instance().GetSkillInfo(T::ShadowBlade);  // surrounding, stun
    for (int chance : {100, 0}) {
        SCOPED_TRACE(chance);
        Quiet();
        skill.conditionValue = chance;
        MonsterTree* survivor = Spawn(1.0f, 0);
        MonsterTree* killed = Spawn(-1.0f, 0, 1.0f);
        MonsterTree* away = Spawn(5.0f, 0);
        hero->TrySkill(skill, false);
        h->Advance(0.6);
        EXPECT_EQ(survivor->isStun, chance == 100);
        EXPECT_FALSE(killed->isStun);
        EXPECT_FALSE(away->isStun);
        EXPECT_EQ(away->_hp, away->_maxHp);
    }
}

TEST_F(SkillBattle, AFreeRepeatCostsNoManaAndNeverRepeatsAgain) {
    Own(T::CuttingShadow);
    TableSkill(T::CuttingShadow).conditionValue = 100;  // every cast earns its repeat
    MonsterTree* monster = Spawn(1.0f, 0);
    hero->SetTarget(monster);
    const float cost = static_cast<float>(TableSkill(T::CuttingShadow).mana);
    hero->_mana = cost;
    ASSERT_TRUE(stage->ClickSkill2(user->GetMySkill(T::CuttingShadow)));
    EXPECT_FLOAT_EQ(hero->_mana, 0);
    const float strike = user->GetSkillDamagePercent(T::CuttingShadow) * hero->_power;
    h->Advance(0.55);
    EXPECT_FLOAT_EQ(monster->_maxHp - monster->_hp, strike);
    h->Advance(1.0);  // the buff 0.5 s after the strike casts the repeat; it strikes 0.5 s later
    EXPECT_FLOAT_EQ(monster->_maxHp - monster->_hp, 2 * strike);
    h->Advance(3.0);
    EXPECT_FLOAT_EQ(monster->_maxHp - monster->_hp, 2 * strike);
    EXPECT_NEAR(hero->_mana, 4.55f, 0.05f);  // only what regeneration gave back
}

TEST_F(SkillBattle, InTheCoinDungeonASkillPaysItsDamageOnceAndHurtsNobody) {
    Own(T::PredatorHunt);  // factor 4 at level 1
    stage->_isDungeon = true;
    stage->_dungeonType = DungeonType::COIN;
    stage->dungeonRewardCoin = 0;
    hero->_power = 25;
    MonsterTree* monster = Spawn(1.0f, 0);
    hero->SetTarget(monster);
    const int coins = user->GetCoin();
    hero->TrySkill(*GameBaseData::Instance().GetSkillInfo(T::PredatorHunt), false);
    h->Advance(1.0);
    EXPECT_EQ(user->GetCoin() - coins, 100);
    EXPECT_EQ(stage->dungeonRewardCoin, 100);
    EXPECT_EQ(monster->_hp, monster->_maxHp);

    // Without a target the run pays nothing.
    hero->_targetObject = nullptr;
    hero->TrySkill(*GameBaseData::Instance().GetSkillInfo(T::PredatorHunt), false);
    h->Frame();
    EXPECT_EQ(user->GetCoin() - coins, 100);
}

// A damage beyond an int (a power no play reaches, a save's) pays the int's limit: never a wrap into debt.
TEST_F(SkillBattle, InTheCoinDungeonAPowerBeyondAnIntPaysTheLimit) {
    Own(T::PredatorHunt);
    stage->_isDungeon = true;
    stage->_dungeonType = DungeonType::COIN;
    stage->dungeonRewardCoin = 0;
    hero->_power = 1e12f;
    hero->SetTarget(Spawn(1.0f, 0));
    const auto counted = user->myStatisticsInfo.coinByDungeon;
    hero->TrySkill(*GameBaseData::Instance().GetSkillInfo(T::PredatorHunt), false);
    h->Advance(1.0);
    EXPECT_EQ(user->GetCoin(), INT_MAX);
    EXPECT_EQ(stage->dungeonRewardCoin, INT_MAX);
    EXPECT_EQ(user->myStatisticsInfo.coinByDungeon - counted, INT_MAX);
}

TEST_F(SkillBattle, AutoSkillRetriesItsSlotEverySecondUntilManaAllows) {
    Deck({T::None, T::None, T::SoulBlade, T::None});
    hero->SetTarget(Spawn(1.0f, 0));
    hero->_mana = 6.5f;  // Soul Blade costs 10: castable 3.5 s from now
    user->SetAutoSkillTime(60);
    stage->SetAutoSkill();
    h->Advance(3.2);
    EXPECT_NEAR(hero->_mana, 9.7f, 0.05f);
    EXPECT_TRUE(Effects(T::SoulBlade, true).empty());
    h->Advance(1.0);  // the try at 4 s casts
    EXPECT_LT(hero->_mana, 1.0f);
    EXPECT_EQ(Effects(T::SoulBlade, true).size(), 1u);
    EXPECT_EQ(user->AutoSkillTime(), 60 - 5);
    ASSERT_TRUE(stage->hud.txtAutoSkillTimer);
    EXPECT_EQ(stage->hud.txtAutoSkillTimer->text(), "00:55");
}

TEST_F(SkillBattle, AutoSkillEndsWhenItsTimeRunsOut) {
    Deck({T::SoulBlade, T::None, T::None, T::None});
    hero->SetTarget(Spawn(1.0f, 0));
    hero->_mana = 50;
    user->SetAutoSkillTime(3);
    stage->SetAutoSkill();
    EXPECT_TRUE(stage->_isActiveAutoSkill);
    ASSERT_TRUE(stage->hud.btnAutoSkill && stage->hud.objActiveAutoSkill);
    EXPECT_FALSE(stage->hud.btnAutoSkill->activeSelf());
    EXPECT_TRUE(stage->hud.objActiveAutoSkill->activeSelf());
    h->Advance(2.5);
    EXPECT_FALSE(stage->_isActiveAutoSkill);
    EXPECT_EQ(user->AutoSkillTime(), 0);
    EXPECT_TRUE(stage->hud.btnAutoSkill->activeSelf());
    EXPECT_FALSE(stage->hud.objActiveAutoSkill->activeSelf());
    const float mana = hero->_mana;
    EXPECT_LT(mana, 50.0f - 10.0f);  // it cast while it ran
    h->Advance(3.0);
    EXPECT_NEAR(hero->_mana, mana + 3.0f, 0.05f);  // and never after
}

TEST_F(SkillBattle, AnEmptyDeckEndsTheAutoCastButTheCountdownRuns) {
    Deck({T::None, T::None, T::None, T::None});
    hero->SetTarget(Spawn(1.0f, 0));
    user->SetAutoSkillTime(10);
    stage->SetAutoSkill();
    h->Advance(2.05);
    EXPECT_EQ(user->AutoSkillTime(), 7);
    EXPECT_TRUE(stage->_isActiveAutoSkill);
}

TEST_F(SkillBattle, PagingTheDeckChangesTheActiveSetAndTheAutoCastPicksFromIt) {
    Own(T::CuttingSoul);
    Deck({T::SoulBlade, T::None, T::None, T::None}, Enum_SkillNavi::First);
    Deck({T::CuttingSoul, T::None, T::None, T::None}, Enum_SkillNavi::Second);
    hero->SetTarget(Spawn(1.0f, 0));
    hero->_mana = 0;
    user->SetAutoSkillTime(60);
    stage->SetAutoSkill();
    ASSERT_TRUE(h->Click("Canvas/SkillDeck/Skills/NextDeck"));
    EXPECT_EQ(user->activeSkillIndex, Enum_SkillNavi::Second);
    hero->_mana = 40;
    h->Advance(1.3);  // the restarted auto-cast tries a second after the page turned
    EXPECT_EQ(Effects(T::CuttingSoul, true).size(), 1u);
    EXPECT_TRUE(Effects(T::SoulBlade, true).empty());
    EXPECT_NEAR(hero->_mana, 40.0f + 1.3f - static_cast<float>(TableSkill(T::CuttingSoul).mana), 0.05f);
}

TEST_F(SkillBattle, SkillButtonsCastTheActiveDeckAndShowMissingMana) {
    Own(T::ShadowBlade);
    Deck({T::ShadowBlade, T::None, T::SoulBlade, T::None});
    ASSERT_TRUE(h->Click("Canvas/SkillDeck/Skills/NextDeck"));
    ASSERT_TRUE(h->Click("Canvas/SkillDeck/Skills/NextDeck"));
    ASSERT_TRUE(h->Click("Canvas/SkillDeck/Skills/NextDeck"));  // round to the first deck, reloaded
    const std::string slot0 = "Canvas/SkillDeck/Skills/Slot0/";
    auto* fill = h->Find(slot0 + "Button/Cooltime")->GetComponent<engine::ui::Image>();
    auto* cost = h->Find(slot0 + "Button/Mana")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(cost->text(), "20");
    EXPECT_TRUE(h->Find(slot0 + "Button/Icon")->activeSelf());
    EXPECT_FALSE(h->Find("Canvas/SkillDeck/Skills/Slot1/Button/Icon")->activeSelf());  // empty slot
    EXPECT_EQ(h->Find("Canvas/SkillDeck/Skills/Slot1/Button/Mana")->GetComponent<engine::ui::Text>()->text(), "");

    hero->_mana = 12;
    h->Frame();
    EXPECT_NEAR(fill->fillAmount(), 0.4f, 0.01f);

    // Refused (no target): no press feedback.
    ASSERT_TRUE(h->Click(slot0 + "Button"));
    EXPECT_FALSE(h->Find(slot0 + "FxClick")->activeSelf());
    hero->SetTarget(Spawn(1.0f, 0));
    hero->_mana = 25;
    ASSERT_TRUE(h->Click(slot0 + "Button"));
    EXPECT_TRUE(h->Find(slot0 + "FxClick")->activeSelf());
    EXPECT_LT(hero->_mana, 6.0f);
    EXPECT_NEAR(fill->fillAmount(), (20.0f - hero->_mana) / 20.0f, 0.01f);
    h->Advance(1.1);
    EXPECT_FALSE(h->Find(slot0 + "FxClick")->activeSelf());
    hero->_mana = 20;
    h->Frame();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(SkillBattle, TheAutoSkillAdvertGrantsTenMinutesOrFallsBackToTheLoadingPanel) {
    ScriptedMobileAds* ads = h->Ads();
    ASSERT_NE(ads, nullptr);
    // Not loaded: the load failure is reported and the loading panel opens over the deck.
    stage->ClickAutoSkillAd();
    EXPECT_TRUE(GameHarness::LogContains("광고 아직 로드 안됨", engine::LogLevel::Error));
    auto* bot = h->Get<BotUIController>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::AdLoading);
    bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);

    // Loaded and watched: ten minutes.
    ads->LastRewarded().FinishLoad();
    h->Frame();
    user->SetAutoSkillTime(42);
    stage->ClickAutoSkillAd();
    ads->LastRewarded().Open();
    ads->LastRewarded().Earn();
    ads->LastRewarded().Close();
    h->Frame(2);
    EXPECT_TRUE(stage->_isActiveAutoSkill);
    // Ten minutes from now, not ten more on top of the 42 s that were left.
    EXPECT_GE(user->AutoSkillTime(), 598);
    EXPECT_LE(user->AutoSkillTime(), 600);

    // Refused: nothing granted.
    const int granted = user->AutoSkillTime();
    stage->RewardAutoSkillADResult(false);
    EXPECT_TRUE(GameHarness::LogContains("광고 보상 획득 실패", engine::LogLevel::Error));
    EXPECT_EQ(user->AutoSkillTime(), granted);

    // Offline: straight to the loading panel, no advert asked for and no load failure reported.
    GameHarness::SetReachable(false);
    engine::Log::ClearRecent();
    const int shows = ads->LastRewarded().showCalls;
    stage->ClickAutoSkillAd();
    GameHarness::SetReachable(true);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::AdLoading);
    EXPECT_EQ(ads->LastRewarded().showCalls, shows);
    EXPECT_FALSE(GameHarness::LogContains("광고 아직 로드 안됨"));
}

}  // namespace

namespace {

bool AnyCastCircleOn(const HunterPaladin& hero) {
    for (int i = 0; i < hero.transform().childCount(); ++i)
        if (hero.transform().GetChild(i)->gameObject().name().rfind("fx/skill_cast_", 0) == 0) return true;
    return false;
}

}  // namespace

// The whole path with the desktop advert: the button, the advert, then skills cast on their own.
TEST(AutoSkillAdvert, AfterTheAdvertTheHeroCastsOnHisOwnWithTheTimerRunning) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.RunUntil([] {
        GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
        return ads && ads->RewardedAd() && ads->RewardedAd()->IsLoaded() && StageController::Instance();
    }));
    StageController* stage = StageController::Instance();
    EXPECT_FALSE(stage->_isActiveAutoSkill);
    ASSERT_TRUE(h.Click("Canvas/Battle/AutoSkill/BtnAutoSkill"));
    // The desktop advert plays (at once under the harness) and answers when it closes.
    ASSERT_TRUE(h.RunUntil([stage] { return stage->_isActiveAutoSkill; }, 30.0));
    EXPECT_GE(stage->userData->AutoSkillTime(), 598);
    EXPECT_FALSE(stage->hud.btnAutoSkill->activeInHierarchy());
    EXPECT_TRUE(stage->hud.objActiveAutoSkill->activeInHierarchy());
    EXPECT_EQ(stage->hud.txtAutoSkillTimer->text().substr(0, 3), "09:");
    auto* hero = dynamic_cast<HunterPaladin*>(stage->hunter.get());
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(h.RunUntil([hero] { return AnyCastCircleOn(*hero); }, 20.0));
}

// Auto-skill time is kept in the player record and resumes at the next start; one second left ends at once.
TEST(AutoSkillAdvert, TimeLeftResumesAtTheNextStart) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    for (int left : {30, 1}) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(h.RunUntil([] { return StageController::Instance() && StageController::Instance()->userData; }));
        StageController::Instance()->userData->SetAutoSkillTime(left);
        h.LoseFocus();
        ASSERT_TRUE(h.Restart());
        ASSERT_TRUE(h.RunUntil([] { return StageController::Instance() && StageController::Instance()->hunter; }));
        StageController* stage = StageController::Instance();
        EXPECT_EQ(stage->_isActiveAutoSkill, left > 1);
        EXPECT_EQ(stage->userData->AutoSkillTime(), left - 1);
        EXPECT_EQ(stage->hud.btnAutoSkill->activeSelf(), left == 1);
    }
}
