/*
 * Checks that an object pool hands out recycled template instances that behave like newly made
 * ones. Tests register a template, spawn an instance, let frames pass with Tick, recycle it and
 * spawn again, comparing the state before and after. A particle effect shows that playback
 * restarts, and a Probe component shows that Start, transform, tweens and update order are
 * renewed. Templates live in a static registry, which the fixture empties around each test.
 */
#include "engine/fx/ObjectPool.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemData.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::fx;

namespace {

// Supplies a Runtime with steps of 1/8 s and a "Spark" template whose burst of 4 particles comes
// at time 0, so one Tick after a spawn is enough to see them.
class Pool : public ::testing::Test {
protected:
    Pool() : runtime(std::make_unique<ManualClock>(0.125)) {
        PrefabRegistry::Clear();
        spark = &PrefabRegistry::Register("Spark", [](GameObject& root) {
            ParticleEffect::Build(root, ParticleSystemData::Parse(R"({"duration": 0.5, "image": "fx/particle_dot",
                "emission": {"bursts": [{"time": 0, "count": 4}]}, "lifetime": 0.25})", "fx/spark.json"));
        });
    }
    // The body runs before the members are destroyed, so the templates are dropped while the
    // Runtime still exists.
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
    runtime.Tick();
    auto* ps = first->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 4);

    // Rewinding leaves the system stopped, so when it is found playing after the next spawn, the
    // spawn must have started it.
    ps->Rewind();
    ObjectPool::Recycle(first);
    ObjectPool::Recycle(first);  // twice is once
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(ObjectPool::CountPooled("Spark"), 1);
    EXPECT_EQ(ObjectPool::CountSpawned("Spark"), 0);

    // Spawning by name draws on the same pool as spawning by Prefab, so the object recycled above
    // comes back.
    GameObject* again = ObjectPool::Spawn("Spark", &parent, {});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_TRUE(ps->IsPlaying());
    runtime.Tick();
    EXPECT_EQ(ps->particleCount(), 4);
    // The one instance is in use and the pool is empty, so a second object has to be made.
    GameObject* second = ObjectPool::Spawn(*spark, &parent, {});
    EXPECT_NE(second, first);
    EXPECT_EQ(ObjectPool::CountSpawned("Spark"), 2);
}

/// Notes when it starts and when it updates, in one shared order; it shrinks its object while it lives.
class Probe final : public Component {
public:
    // Not owned: it points at a vector of the test, and stays null until the creator sets it.
    std::vector<std::string>* order = nullptr;
    std::string label;
    int starts = 0;
    Vector3 scaleAtStart;
    void Start() override {
        ++starts;
        // Read before the tween begins to shrink the object, so it holds the scale the creator
        // left. The tween takes 10 s, far longer than the few frames of the test, and is therefore
        // still running when the object is recycled.
        scaleAtStart = transform().localScale();
        anim::DOScale(transform(), Vector3::zero(), 10.0f);
    }
    void Update() override {
        if (order) order->push_back(label);
    }
};

// Gives an instance a first life that changes its rotation, child and scale, recycles it, and
// checks that the second life begins from the template with nothing carried over.
TEST_F(Pool, AReusedInstanceStartsLikeANewOne) {
    const Prefab& probe = PrefabRegistry::Register("Probe", [](GameObject& root) {
        root.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        root.transform().SetLocalRotation(30.0f);
        GameObject* badge = GameObject::Create("Badge", &root.transform());
        badge->SetActive(false);
        root.AddComponent<Probe>();
    });
    std::vector<std::string> order;
    Transform& parent = GameObject::Create("Field")->transform();
    GameObject* first = ObjectPool::Spawn(probe, &parent);
    auto* p = first->GetComponent<Probe>();
    p->order = &order;
    p->label = "reused";
    runtime.Tick();
    ASSERT_EQ(p->starts, 1);
    // Its last life: moved, turned, its badge shown, a tween half way.
    first->transform().SetLocalRotation(90.0f);
    first->transform().Find("Badge")->gameObject().SetActive(true);
    runtime.Tick();
    EXPECT_TRUE(anim::TweenManager::IsTweening(&first->transform()));
    ObjectPool::Recycle(first);
    EXPECT_FALSE(anim::TweenManager::IsTweening(&first->transform())) << "no tween outlives its life";

    // Made while the first instance rests in the pool. If that instance kept its old place in the
    // update order, "reused" would come before "made since" at the end.
    GameObject* other = GameObject::Create("Other", &parent);
    auto* q = other->AddComponent<Probe>();
    q->order = &order;
    q->label = "made since";
    runtime.Tick();
    order.clear();

    GameObject* again = ObjectPool::Spawn(probe, &parent, {3.0f, 0.0f, 0.0f});
    ASSERT_EQ(again, first);
    // The creator fills it in before it starts, as with a new one.
    again->transform().SetLocalScale(again->transform().localScale() * 1.5f);
    // The spawn itself does not call Start; it waits for the Tick, which leaves room to set the
    // scale. The template's (2, 2, 1) times 1.5 gives the (3, 3, 1.5) that Start then sees.
    EXPECT_EQ(p->starts, 1);
    runtime.Tick();
    EXPECT_EQ(p->starts, 2) << "Start runs again";
    EXPECT_EQ(p->scaleAtStart, Vector3(3.0f, 3.0f, 1.5f)) << "from the template's scale, not the last one";
    EXPECT_FLOAT_EQ(again->transform().localRotation(), 30.0f);
    EXPECT_EQ(again->transform().localPosition(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(again->transform().Find("Badge")->gameObject().activeSelf());
    EXPECT_EQ(anim::TweenManager::ActiveCount(&again->transform()), 1u) << "only the new life's tween";
    EXPECT_EQ(again->transform().GetSiblingIndex(), parent.childCount() - 1) << "drawn on top, as a new one";
    EXPECT_EQ(order, (std::vector<std::string>{"made since", "reused"})) << "updated after what was made since";
}

TEST_F(Pool, ObjectsThePoolDidNotMakeAreDestroyedAndDeadOnesForgotten) {
    Ref<GameObject> stranger(GameObject::Create("stranger"));
    // The pool does not know this object, so recycling it amounts to Destroy, which takes effect
    // at the end of the frame.
    ObjectPool::Recycle(stranger.get());
    runtime.Tick();
    EXPECT_FALSE(stranger);

    ObjectPool::CreatePool(*spark, 3);
    EXPECT_EQ(ObjectPool::CountPooled("Spark"), 3);
    GameObject* a = ObjectPool::Spawn(*spark);
    // Destroyed behind the pool's back, without Recycle; the count of spawned objects must still
    // drop to 0 after the frame.
    Destroy(a);
    runtime.Tick();
    EXPECT_EQ(ObjectPool::CountSpawned("Spark"), 0);
    ObjectPool::DestroyPooled();
    runtime.Tick();
    EXPECT_EQ(ObjectPool::CountPooled("Spark"), 0);
    Log::ClearRecent();
    // An unknown name is reported as a null result and an error in the log, not as an exception.
    EXPECT_EQ(ObjectPool::Spawn("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("no template 'Nothing'", LogLevel::Error));
}

}  // namespace
