// Fights on the real battlefield with the spawner stopped: hits, criticals, attack loops, level-up blast.
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/MonsterBoss.h"
#include "game/characters/MonsterTree.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Arena {
    GameHarness h;
    StageController* stage = nullptr;
    HunterPaladin* hero = nullptr;

    Arena() {
        EXPECT_TRUE(h.Boot());
        h.Frame();
        stage = h.Get<StageController>();
        hero = h.Get<HunterPaladin>();
        stage->StopCoroutine(StageController::AutoSpawnMonstersName);
    }

    /// A monster of the stage placed `dx` right of the hero, sturdy and with the given hit.
    MonsterTree* Spawn(float dx, float power = 0.0f, float interval = 1.0f) {
        stage->CreateMonster();
        auto* m = dynamic_cast<MonsterTree*>(stage->_monsterList.back().get());
        m->_maxHp = m->_hp = 1e5f;
        m->_power = power;
        m->_attackSpeed = interval;
        m->_moveSpeed = 0;
        const engine::Vector3 at = hero->transform().localPosition();
        m->transform().SetLocalPosition({at.x + dx, at.y, 0.0f});
        hero->FindCloseTarget();
        return m;
    }

    /// The hero stands still and takes hits without dying or healing.
    void SturdyHero(float power) {
        hero->SetData(1e5f, 0, power, 1.0f, 0.5f, 0, 0);
        hero->_hp = 1e5f;
    }
};

}  // namespace

TEST(Combat, CriticalHitsFollowThePercentAgainstOneRollPerSwing) {
    struct Case {
        float percent;
        int roll;
        bool critical;
    };
    for (Case c : {Case{0, 0, false}, Case{10, 9, true}, Case{10, 10, false}, Case{100, 99, true}}) {
        Arena a;
        a.SturdyHero(10.0f);
        a.hero->_criticalPercent = c.percent;
        MonsterTree* m = a.Spawn(1.0f);
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        scripted->PushInt(0);       // attack type 0: the hit lands 0.7 s into the swing
        scripted->PushInt(c.roll);  // the swing's critical roll
        engine::Random::SetSource(std::move(scripted));
        a.h.Advance(1.0);
        engine::Random::InitState(3);
        EXPECT_FLOAT_EQ(1e5f - m->GetRemainHp(), c.critical ? 15.0f : 10.0f) << c.percent << " " << c.roll;
    }
}

TEST(Combat, OneSwingHitsEveryMonsterInReachAndInFrontOnly) {
    Arena a;
    a.SturdyHero(10.0f);
    MonsterTree* front = a.Spawn(0.8f);
    MonsterTree* alsoFront = a.Spawn(1.2f);
    MonsterTree* behind = a.Spawn(-0.5f);
    // The closest target is the one behind; put it out of the way vertically instead, so the hero faces right.
    behind->transform().SetLocalPosition(a.hero->transform().localPosition() + engine::Vector3{0.3f, 2.0f, 0});
    a.hero->FindCloseTarget();
    a.h.Advance(1.2);
    EXPECT_LT(front->GetRemainHp(), 1e5f);
    EXPECT_LT(alsoFront->GetRemainHp(), 1e5f);
    EXPECT_FLOAT_EQ(behind->GetRemainHp(), 1e5f);  // more than half the reach away vertically
}

TEST(Combat, AMonsterRunsOneAttackLoopWhateverItsStatusChanges) {
    Arena a;
    a.SturdyHero(0.0f);
    MonsterTree* m = a.Spawn(1.0f, 1.0f, 1.0f);
    a.h.Frame(2);
    ASSERT_EQ(m->Status(), EnumStatus::attack);
    // Leaving and re-entering attack within the same interval: the first loop ends, the new one starts over.
    a.h.Advance(0.5);
    m->SetStatus(EnumStatus::walk);
    a.h.Frame(2);  // the next physics step puts it back into attack
    ASSERT_EQ(m->Status(), EnumStatus::attack);
    const float start = a.hero->GetRemainHp();
    a.h.Advance(3.5);
    EXPECT_FLOAT_EQ(start - a.hero->GetRemainHp(), 3.0f);  // one hit a second, not two

    // A stun ends the loop; none of its hits land while stunned.
    m->DoStun();
    const float stunned = a.hero->GetRemainHp();
    a.h.Advance(1.15);
    EXPECT_EQ(m->Status(), EnumStatus::stun);
    EXPECT_FLOAT_EQ(a.hero->GetRemainHp(), stunned);
    a.h.Advance(1.5);  // the stun ends at 1.2 s, a new loop starts and lands its first hit a second later
    EXPECT_FLOAT_EQ(stunned - a.hero->GetRemainHp(), 1.0f);
}

TEST(Combat, TheBossBreathesFireOnItsCycleAndIgnoresStuns) {
    Arena a;
    a.stage->SetNewBossStageData(10);
    a.SturdyHero(0.0f);
    auto* boss = a.h.Get<MonsterBoss>();
    ASSERT_NE(boss, nullptr);
    boss->_power = 2.0f;
    boss->_moveSpeed = 0;
    boss->transform().SetLocalPosition(a.hero->transform().localPosition() + engine::Vector3{0.5f, 0, 0});
    a.h.Frame();
    ASSERT_EQ(boss->Status(), EnumStatus::attack);
    boss->DoStun();
    const float start = a.hero->GetRemainHp();
    a.h.Advance(1.25);
    EXPECT_FLOAT_EQ(a.hero->GetRemainHp(), start);  // the first hit comes 1.3 s in
    a.h.Advance(0.1);
    EXPECT_FLOAT_EQ(start - a.hero->GetRemainHp(), 2.0f);
    a.h.Advance(5.7);
    EXPECT_FLOAT_EQ(start - a.hero->GetRemainHp(), 4.0f);  // then every 5.7 s
    EXPECT_EQ(boss->Status(), EnumStatus::attack);
}

TEST(Combat, TheDamageContract) {
    Arena a;
    MonsterTree* m = a.Spawn(3.0f);
    m->_maxHp = m->_hp = 30.0f;
    EXPECT_FALSE(a.hero->TryKill(nullptr));
    EXPECT_FALSE(a.hero->TryKill(m, 0.0f));  // no damage, still alive
    EXPECT_FLOAT_EQ(m->GetRemainHp(), 30.0f);
    a.hero->_power = 12.0f;
    EXPECT_FALSE(a.hero->TryKill(m));  // -1: the attacker's own power
    EXPECT_FLOAT_EQ(m->GetRemainHp(), 18.0f);
    const int kills = a.stage->_killMonsterNum;
    EXPECT_TRUE(a.hero->TryKill(m, 18.0f));  // exactly the remaining HP kills
    EXPECT_FLOAT_EQ(m->GetRemainHp(), 0.0f);
    EXPECT_TRUE(a.hero->TryKill(m, 5.0f));  // a corpse reads as dead and dies only once
    EXPECT_EQ(a.stage->_killMonsterNum, kills + 1);
    EXPECT_EQ(m->Status(), EnumStatus::die);
    a.h.Advance(1.6);
    EXPECT_TRUE(a.h.runtime().FindObjectsOfType<MonsterTree>().empty());  // removed after its death animation
}

TEST(Combat, TheHerosStatusGuardsDeathAndSkill) {
    Arena a;
    a.hero->SetStatus(EnumStatus::skill);
    a.hero->SetStatus(EnumStatus::walk);
    EXPECT_EQ(a.hero->Status(), EnumStatus::skill);
    a.h.Advance(0.85);  // the skill animation ends by itself
    EXPECT_EQ(a.hero->Status(), EnumStatus::idle);
    a.hero->GetDamage(0, true);
    a.hero->SetStatus(EnumStatus::idle);
    EXPECT_EQ(a.hero->Status(), EnumStatus::die);
    a.hero->SetStatus(EnumStatus::afterDie);
    EXPECT_EQ(a.hero->Status(), EnumStatus::idle);
}

TEST(Combat, RegenerationStopsAtZeroHpAndManaFillsOnePointASecond) {
    Arena a;
    a.hero->SetData(100.0f, 10.0f, 0, 1.0f, 0, 0, 0);
    a.hero->_hp = 50.0f;
    a.hero->_mana = -3.0f;
    a.h.Advance(1.0);
    EXPECT_NEAR(a.hero->_hp, 60.0f, 0.5f);
    EXPECT_NEAR(a.hero->_mana, 1.0f, 0.05f);
    a.hero->_mana = static_cast<float>(a.hero->_maxMana) + 5;
    a.h.Frame();
    EXPECT_FLOAT_EQ(a.hero->_mana, static_cast<float>(a.hero->_maxMana));
    a.hero->_hp = 0;
    a.h.Advance(0.5);
    EXPECT_FLOAT_EQ(a.hero->_hp, 0.0f);
}

TEST(Combat, ALevelUpWipesTheFieldAndRefillsTheHero) {
    Arena a;
    std::vector<MonsterTree*> five;
    for (int i = 0; i < 5; ++i) five.push_back(a.Spawn(2.0f + static_cast<float>(i)));
    a.hero->_hp = 1.0f;
    a.hero->_mana = 0;
    a.hero->AfterLevelUp();
    EXPECT_FLOAT_EQ(a.hero->_hp, a.hero->_maxHp);
    EXPECT_FLOAT_EQ(a.hero->_mana, static_cast<float>(a.hero->_maxMana));
    for (MonsterTree* m : five) EXPECT_EQ(m->Status(), EnumStatus::die);
    EXPECT_EQ(a.hero->GetTargetCount(), 0);
}
