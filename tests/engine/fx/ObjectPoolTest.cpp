/*
 * Checks the pool that hands out template instances and takes them back for reuse. The fixture
 * registers a small particle template, and the tests spawn, recycle and destroy instances while
 * watching the counts of pooled and spawned objects. Destruction takes effect only at the end of a
 * frame, so a Tick comes before those checks.
 */
#include "engine/fx/ObjectPool.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::fx;

namespace {

// The template registry is shared by the whole process, so it is cleared both before and after a
// test. The spark pointer refers to the registered template and is valid only until then.
class Pool : public ::testing::Test {
protected:
    Pool() : runtime(std::make_unique<ManualClock>(0.125)) {
        PrefabRegistry::Clear();
        spark = &PrefabRegistry::Register("Spark", [](GameObject& root) {
            ParticleEffect::Build(root, ParticleSystemData::Parse(R"({"duration": 0.5, "image": "fx/particle_dot",
                "emission": {"bursts": [{"time": 0, "count": 4}]}, "lifetime": 0.25})", "fx/spark.json"));
        });
    }
    ~Pool() override { PrefabRegistry::Clear(); }
    Runtime runtime;
    const Prefab* spark = nullptr;
};

TEST_F(Pool, RecycledInstancesAreReusedAndPlayAgainWhenSpawned) {
    Transform& parent = GameObject::Create("Canvas")->transform();
    GameObject* first = ObjectPool::Spawn(*spark, &parent, {1.0f, 2.0f, 0.0f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &parent);
    EXPECT_EQ(first->transform().localPosition(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(ObjectPool::IsSpawned(first));
    // One Tick is 0.125 s and particles live 0.25 s, so the four from the burst at time 0 are all
    // still alive.
    runtime.Tick();
    auto* ps = first->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 4);

    ps->Rewind();
    ObjectPool::Recycle(first);
    ObjectPool::Recycle(first);  // twice is once
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(ObjectPool::CountPooled("Spark"), 1);
    EXPECT_EQ(ObjectPool::CountSpawned("Spark"), 0);

    GameObject* again = ObjectPool::Spawn("Spark", &parent, {});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_TRUE(ps->IsPlaying());
    runtime.Tick();
    EXPECT_EQ(ps->particleCount(), 4);
    // The only instance is in use, so the pool has to build a second one.
    GameObject* second = ObjectPool::Spawn(*spark, &parent, {});
    EXPECT_NE(second, first);
    EXPECT_EQ(ObjectPool::CountSpawned("Spark"), 2);
}

TEST_F(Pool, ObjectsThePoolDidNotMakeAreDestroyedAndDeadOnesForgotten) {
    Ref<GameObject> stranger(GameObject::Create("stranger"));
    ObjectPool::Recycle(stranger.get());
    runtime.Tick();
    EXPECT_FALSE(stranger);

    ObjectPool::CreatePool(*spark, 3);
    EXPECT_EQ(ObjectPool::CountPooled("Spark"), 3);
    GameObject* a = ObjectPool::Spawn(*spark);
    Destroy(a);
    // The instance was destroyed without going through Recycle, and the pool must stop counting it
    // as spawned.
    runtime.Tick();
    EXPECT_EQ(ObjectPool::CountSpawned("Spark"), 0);
    ObjectPool::DestroyPooled();
    runtime.Tick();
    EXPECT_EQ(ObjectPool::CountPooled("Spark"), 0);
    // Emptied so that the error found below can only come from the spawn that follows.
    Log::ClearRecent();
    EXPECT_EQ(ObjectPool::Spawn("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("no template 'Nothing'", LogLevel::Error));
}

}  // namespace
