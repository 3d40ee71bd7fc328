/*
 * Checks the shared random source: the bounds of its draws, repeatability from a seed, and
 * replacement by a scripted source.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, IntegerDrawsAreHalfOpenAndFloatDrawsClosed) {
    Random::InitState(7);
    std::set<int> seen;
    // With 2000 draws, missing one of five values is practically impossible, so all five must turn
    // up.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-2, -1), -2);
}

TEST(Random, SameSeedSameDraws) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(Random, ScriptedDrawsComeFirst) {
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    scripted->PushInt(99);
    scripted->PushFloat(0.25f);
    Random::SetSource(std::move(scripted));
    EXPECT_EQ(Random::Range(0, 100), 99);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
    // The source is shared by the whole process, so the scripted one must not stay behind for
    // later tests.
    Random::SetSource(nullptr);
}
