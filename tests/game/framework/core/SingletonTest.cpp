/*
 * Follows a singleton component through its life: created on first read, found when a scene
 * already holds one, created anew after destruction and refused after the application has quit.
 * The fixture owns a runtime for the length of one test, and the scene switch, the tick and the
 * quit event go through it.
 */
#include "game/framework/core/Singleton.h"

#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

class Manager : public TrellFramework::Singleton<Manager> {};

namespace inner {
class Nested : public TrellFramework::Singleton<Nested> {};
}  // namespace inner

class SingletonFixture : public ::testing::Test {
protected:
    SingletonFixture() : runtime(std::make_unique<engine::ManualClock>()) { engine::Log::ClearRecent(); }
    engine::Runtime runtime;
};

TEST_F(SingletonFixture, FirstReadCreatesOneObjectNamedAfterTheClass) {
    EXPECT_FALSE(Manager::HasInstance());
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    // The object is named by its namespace path joined with dots, so the class in the inner
    // namespace gets one more part than this one.
    EXPECT_EQ(first->gameObject().name(), "(anonymous namespace).Manager");
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(inner::Nested::Instance()->gameObject().name(), "(anonymous namespace).inner.Nested");
    // It survives a scene switch.
    runtime.RegisterScene("Other", [](engine::Scene&) {});
    runtime.LoadSceneNow("Other");
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonFixture, AnInstancePlacedInTheSceneIsFoundNotCreated) {
    Manager* placed = engine::GameObject::Create("placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonFixture, AfterDestroyANewInstanceIsCreated) {
    Manager* first = Manager::Instance();
    engine::Destroy(&first->gameObject());
    // The tick lets the pending destruction run and with it the OnDestroy event, after which the
    // class counts as destroyed.
    runtime.Tick();
    EXPECT_TRUE(Manager::IsDestroyed());
    EXPECT_TRUE(engine::Log::Contains("instance destroyed by the OnDestroy event"));
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Manager::HasInstance());
}

TEST_F(SingletonFixture, AfterQuitInstanceIsNullAndSaysSoEveryTime) {
    Manager::Instance();
    runtime.SendApplicationQuit();
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    // Two messages for two Instance calls; the HasInstance call before them adds none, which makes
    // it the quiet way to ask after a quit.
    EXPECT_EQ(engine::Log::Count("[Singleton] is already destroyed. Returning null. Please check HasInstance first "
                                 "before accessing instance in destructor."),
              2u);
}

}  // namespace
