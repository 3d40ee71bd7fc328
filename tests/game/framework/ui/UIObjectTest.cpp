/*
 * Covers the life of UI effects and the panels that play them. A played effect schedules its own
 * end from the duration of its particles: one from the pool goes back there, and a standalone one
 * destroys itself unless set otherwise. Panels add a scale punch and a callback on opening, and
 * both must cope with being started again before the first run ends. The tests move the clock past
 * the old and new end times separately, to show that a cancelled one has no late effect.
 */
#include "game/framework/ui/UIObjectWithEffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/fx/ObjectPool.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystemData.h"
#include "game/framework/ui/UIEffectPlayer.h"
#include "game/framework/ui/UIPanelPunch.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::fx::ObjectPool;
using TrellFramework::UIEffectPlayer;

namespace {

/// A panel with an open effect the test hands it.
class EffectPanel final : public TrellFramework::UIObjectWithEffectBase {
public:
    // Gives tests access to the inherited openEffect; set it before UIOpen, which plays it.
    void SetOpenEffect(UIEffectPlayer* effect) { openEffect = effect; }
};

class UIObjectTest : public ::testing::Test {
protected:
    UIObjectTest() {
        // Its 4 particles live 0.25 s, so they are gone well before the effect's end at 0.5 s.
        Register("fx/TestBurst", R"({"duration": 0.5, "image": "fx/particle_dot",
            "emission": {"bursts": [{"time": 0, "count": 4}]}, "lifetime": 0.25})");
        // Loops without end, so at 0.5 s it is still emitting and has live particles. This tests a
        // forced stop.
        Register("fx/TestLoop", R"({"duration": 0.5, "looping": true, "image": "fx/particle_dot",
            "emission": {"rate": 20}, "lifetime": 0.3})");
        parent = &engine::GameObject::Create("Canvas")->transform();
    }
    // The pool is static and outlives a test; emptying it keeps the counts of one test out of the
    // next. This runs before ui is destroyed.
    ~UIObjectTest() override { ObjectPool::DestroyPooled(); }

    // The builder keeps the json pointer, not a copy, so the text must outlive the registration,
    // as string literals do.
    static void Register(const std::string& id, const char* json) {
        engine::PrefabRegistry::Register(id, [id, json](engine::GameObject& root) {
            engine::fx::ParticleEffect::Build(root, engine::fx::ParticleSystemData::Parse(json, id + ".json"));
        });
    }
    /// An effect player of its own (not from the pool) under the canvas.
    UIEffectPlayer* Standalone(const std::string& id) {
        // Find's result is dereferenced at once, so the id must be registered first.
        engine::GameObject* object = engine::Instantiate(*engine::PrefabRegistry::Find(id), parent);
        return object->AddComponent<UIEffectPlayer>();
    }
    // Adding 0.5 rounds to the nearest tick: 0.05 s gives 3 ticks even if the product comes out
    // slightly under 3.
    void Advance(float seconds) { ui.Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

    test::UiRuntime ui;
    engine::Transform* parent = nullptr;
};

TEST_F(UIObjectTest, APooledEffectStoppedByHandGoesBackOnceAndItsPendingReturnNeverFires) {
    UIEffectPlayer* effect = UIEffectPlayer::SpawnFromPool("TestBurst", parent);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->CreatedFromPool());
    EXPECT_TRUE(effect->IsAutoReturnPending());
    Advance(0.2f);
    effect->StopEffect();
    EXPECT_FALSE(effect->IsAutoReturnPending());
    EXPECT_EQ(ObjectPool::CountPooled("fx/TestBurst"), 1);
    EXPECT_EQ(ObjectPool::CountSpawned("fx/TestBurst"), 0);

    // Spawned again; the first play's return time passes without touching the new play.
    UIEffectPlayer* again = UIEffectPlayer::SpawnFromPool("TestBurst", parent);
    EXPECT_EQ(again, effect);
    // The first play was due back at 0.5 s and was stopped at 0.2 s. This step reaches 0.6 s, past
    // that time, while the second play is only 0.4 s old and must still be out.
    Advance(0.4f);
    EXPECT_EQ(ObjectPool::CountSpawned("fx/TestBurst"), 1);
    Advance(0.2f);
    EXPECT_EQ(ObjectPool::CountSpawned("fx/TestBurst"), 0);
    EXPECT_EQ(ObjectPool::CountPooled("fx/TestBurst"), 1);
}

TEST_F(UIObjectTest, APooledEffectStillEmittingAtItsTimeIsStoppedClearedRewoundAndRecycled) {
    UIEffectPlayer* effect = UIEffectPlayer::SpawnFromPool("TestLoop", parent);
    ASSERT_NE(effect, nullptr);
    Advance(0.3f);
    ASSERT_TRUE(effect->IsPlayingEffect());
    EXPECT_GT(effect->particle->particleCount(), 0);
    Advance(0.3f);
    EXPECT_FALSE(effect->IsPlayingEffect());
    // The same object will be handed out again, so leftover particles or a running clock would
    // show up in its next play.
    EXPECT_EQ(effect->particle->particleCount(), 0);
    EXPECT_FLOAT_EQ(effect->particle->time(), 0.0f);
    EXPECT_EQ(ObjectPool::CountPooled("fx/TestLoop"), 1);
    EXPECT_EQ(ObjectPool::CountSpawned("fx/TestLoop"), 0);
}

TEST_F(UIObjectTest, AnEffectNotFromThePoolDestroysItselfAndOneWithoutParticlesLastsNothing) {
    UIEffectPlayer* effect = Standalone("fx/TestBurst");
    // The reference turns false when the object is destroyed; the raw effect pointer must not be
    // used after that.
    engine::Ref<engine::GameObject> object(&effect->gameObject());
    EXPECT_FLOAT_EQ(effect->PlayEffect(true), 0.5f);
    Advance(0.6f);
    EXPECT_FALSE(object);

    auto* bare = engine::GameObject::Create("Bare", parent)->AddComponent<UIEffectPlayer>();
    engine::Ref<engine::GameObject> bareObject(&bare->gameObject());
    EXPECT_FLOAT_EQ(bare->PlayEffect(true), 0.0f);
    // A length of zero schedules no return, so this object stays until StopEffect is called by
    // hand.
    EXPECT_FALSE(bare->IsAutoReturnPending());
    bare->StopEffect();  // nothing to stop, still recycled
    ui.Tick();
    EXPECT_FALSE(bareObject);
}

TEST_F(UIObjectTest, OpeningTwiceRestartsThePunchAndOnlyTheNewestEffectCallbackRuns) {
    auto* panel = engine::GameObject::Create("Panel", parent)->AddComponent<EffectPanel>();
    UIEffectPlayer* effect = Standalone("fx/TestLoop");  // looping: stays to be played again
    effect->PoolSetting(true, false);  // recycled, not destroyed, when stopped
    panel->SetOpenEffect(effect);
    int opened = 0;
    panel->eventOpenAnimationEnd = [&opened] { ++opened; };

    panel->UIOpen();
    EXPECT_EQ(opened, 1) << "in the frame of the open, before the punch ends";
    EXPECT_TRUE(panel->IsEffectRunning());
    Advance(0.05f);
    // Three ticks in, the punch is under way, so the second open meets a panel that is not at its
    // normal scale.
    EXPECT_NE(panel->transform().localScale().x, 1.0f);

    panel->UIOpen();
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1, 1, 1)) << "the first punch is killed";
    EXPECT_EQ(opened, 2);
    Advance(0.3f);
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1, 1, 1));

    std::vector<int> ends;
    panel->PlayEffect(effect, false, [&ends] { ends.push_back(1); });
    Advance(0.2f);
    panel->PlayEffect(effect, false, [&ends] { ends.push_back(2); });
    // Ends 0.8 s after the first play, past the end of both plays at about 0.5 s and 0.7 s. The
    // list holds just 2, so the first callback was dropped rather than delayed.
    Advance(0.6f);
    EXPECT_EQ(ends, std::vector<int>{2});
    panel->PlayEffect(nullptr, false, [&ends] { ends.push_back(3); });
    EXPECT_EQ(ends, (std::vector<int>{2, 3})) << "a missing effect ends at once";
}

TEST_F(UIObjectTest, APanelPunchBurstsFromThePoolBehindThePanelOnEveryShowing) {
    engine::GameObject* panel = engine::GameObject::Create("Reward", parent);
    panel->SetActive(false);  // panels are built hidden
    TrellFramework::UIPanelPunch::AddTo(*panel, "TestBurst");
    panel->SetActive(true);
    // Spawned by the activation itself, with no tick needed.
    EXPECT_EQ(ObjectPool::CountSpawned("fx/TestBurst"), 1);
    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(parent->GetChild(0)->gameObject().name(), "fx/TestBurst") << "behind the panel";
    EXPECT_EQ(parent->GetChild(1)->gameObject().name(), "Reward");
    // The burst is a sibling of the panel and not its child, so hiding the panel does not switch
    // it off and its timed return still happens.
    panel->SetActive(false);  // hidden early: the burst still goes home
    Advance(0.6f);
    EXPECT_EQ(ObjectPool::CountPooled("fx/TestBurst"), 1);
    panel->SetActive(true);
    // One spawned and none pooled means the second showing took the returned burst instead of
    // building another.
    EXPECT_EQ(ObjectPool::CountSpawned("fx/TestBurst"), 1);
    EXPECT_EQ(ObjectPool::CountPooled("fx/TestBurst"), 0);
}

}  // namespace
