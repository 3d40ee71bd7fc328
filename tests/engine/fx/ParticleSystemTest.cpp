/*
 * Checks the timing of particle systems, the parsing of their JSON descriptions and the effects
 * stored under assets. The playback tests build an effect from text, advance it in exact steps of
 * 1/8 s and compare the number of living particles after each step with counts worked out by hand.
 * Most go through the Runtime's Tick; the seed test calls Simulate directly. The parsing tests
 * need no Runtime: they read descriptions and look at the returned data or the error text.
 */
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::fx;

namespace {

// One burst of 10 at the start, 16 a second after it, half-second lives, one second of emission.
// Steps of 1/8 s keep every sum exact.
constexpr const char* kSpray = R"({
  "duration": 1.0,
  "image": "fx/particle_dot",
  "maxParticles": 40,
  "emission": {"rate": 16, "bursts": [{"time": 0, "count": 10}]},
  "lifetime": 0.5,
  "speed": [1, 2],
  "children": [
    {"name": "late", "duration": 1.0, "image": "fx/star4", "startDelay": 0.25,
     "emission": {"bursts": [{"time": 0, "count": 3}]}, "lifetime": 2}
  ]
})";

// A fault in the text fails the test with the parser's message but does not stop it, so the null
// pointer still goes back to the caller.
std::shared_ptr<const ParticleSystemData> Parse(const std::string& text) {
    std::string error;
    auto data = ParticleSystemData::Parse(text, "fx/test.json", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

class Particles : public ::testing::Test {
protected:
    Particles() : runtime(std::make_unique<ManualClock>(0.125)) { Log::ClearRecent(); }
    // The object is active when the effect is built, so the system is already playing when this
    // returns.
    ParticleSystem* Make(const std::string& text = kSpray) {
        GameObject* go = GameObject::Create("fx");
        return ParticleEffect::Build(*go, Parse(text));
    }
    // Takes the first child without checking, so it fits effects with at least one child, such as
    // kSpray.
    ParticleSystem* Child(ParticleSystem* main) {
        return main->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
    }
    // Each entry is the count after one more Tick. Tests that ignore the result use it simply to
    // let frames pass.
    std::vector<int> Counts(ParticleSystem* p, int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            runtime.Tick();
            out.push_back(p->particleCount());
        }
        return out;
    }
    Runtime runtime;
};

TEST_F(Particles, CountsOverTimeFollowBurstRateLifetimeAndDuration) {
    ParticleSystem* p = Make();
    int stopped = 0;
    p->OnStopped = [&] { ++stopped; };
    EXPECT_TRUE(p->IsPlaying());  // played on awake
    // The first step gives 10 from the burst and 16 / 8 = 2 from the rate. Particles are counted
    // for four steps, so step five adds 2 but loses the first 12: 18 + 2 - 12 = 8. Emission ends
    // after step eight, and the rest dies off by 2 a step.
    EXPECT_EQ(Counts(p, 12), (std::vector<int>{12, 14, 16, 18, 8, 8, 8, 8, 6, 4, 2, 0}));
    EXPECT_FALSE(p->IsPlaying());
    // The main system reports its stop once its own particles are gone, without waiting for the
    // child's, which live for 2 s.
    EXPECT_EQ(stopped, 1);
    // The child waited its start delay, then burst once; its particles outlive the main ones.
    ParticleSystem* late = Child(p);
    EXPECT_EQ(late->particleCount(), 3);
    EXPECT_TRUE(p->IsAlive(true));
    EXPECT_FALSE(p->IsAlive(false));
}

TEST_F(Particles, StartDelayHoldsTheFirstBurst) {
    ParticleSystem* late = Child(Make());
    // The delay of 0.25 s uses up two steps of 0.125 s, so the burst shows in the third.
    EXPECT_EQ(Counts(late, 3), (std::vector<int>{0, 0, 3}));
}

TEST_F(Particles, LoopingReArmsBurstsEachCycleWithinTheMaximum) {
    ParticleSystem* p = Make(R"({"duration": 0.5, "looping": true, "image": "fx/particle_dot", "maxParticles": 12,
        "emission": {"bursts": [{"time": 0, "count": 5}]}, "lifetime": 10})");
    // A cycle of 0.5 s is four steps, so bursts fall in steps one, five and nine. The third would
    // make 15, but the maximum cuts it to 12. Lives of 10 s keep deaths out of the numbers.
    EXPECT_EQ(Counts(p, 9), (std::vector<int>{5, 5, 5, 5, 10, 10, 10, 10, 12}));
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_TRUE(p->IsEmitting());
}

TEST_F(Particles, StopEmittingLetsParticlesLiveOnAndStopAndClearEndsAtOnce) {
    ParticleSystem* p = Make();
    int stopped = 0;
    p->OnStopped = [&] { ++stopped; };
    Counts(p, 2);  // 14 out
    p->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->IsEmitting());
    EXPECT_TRUE(p->IsAlive());
    // Of the 14 particles, 12 were born in step one and 2 in step two. With no new ones, the 12
    // are gone in step five and the last 2 in step six, and that is when OnStopped runs.
    EXPECT_EQ(Counts(p, 4), (std::vector<int>{14, 14, 2, 0}));
    EXPECT_EQ(stopped, 1);

    p->Play();
    EXPECT_EQ(Counts(p, 1), (std::vector<int>{12}));
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_EQ(Child(p)->particleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
    // Clearing leaves nothing to wait for, so the callback has already run when Stop returns.
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(Counts(p, 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(Particles, WithoutChildrenOnlyTheMainSystemIsReached) {
    ParticleSystem* p = Make();
    ParticleSystem* late = Child(p);
    // Three steps bring the child past its delay, so it has 3 particles that could be lost.
    Counts(p, 3);
    p->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_EQ(late->particleCount(), 3);
    EXPECT_TRUE(late->IsPlaying());
    p->Rewind(true);
    EXPECT_EQ(late->particleCount(), 0);
    EXPECT_FALSE(late->IsPlaying());
    p->Play(false);
    // Four steps are more than the three the child needs for its burst, so a count of 0 shows that
    // Play(false) did not start it.
    Counts(p, 4);
    EXPECT_EQ(late->particleCount(), 0);
}

TEST_F(Particles, RewindGoesBackToTimeZeroAndPlayStartsAfresh) {
    ParticleSystem* p = Make();
    Counts(p, 6);
    EXPECT_FLOAT_EQ(p->time(), 0.75f);
    p->Rewind();
    EXPECT_FLOAT_EQ(p->time(), 0.0f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
    // Rewinding does not restart the system: frames pass without particles until Play, which then
    // gives the 12 and 14 of a new effect.
    EXPECT_EQ(Counts(p, 2), (std::vector<int>{0, 0}));
    p->Play();
    EXPECT_EQ(Counts(p, 2), (std::vector<int>{12, 14}));
    EXPECT_FLOAT_EQ(p->duration(), 1.0f);
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
    ParticleSystem* p = Make();
    Counts(p, 2);
    p->Pause();
    EXPECT_TRUE(p->IsPaused());
    EXPECT_FALSE(p->IsPlaying());
    // Five steps are longer than a particle's four, so the steady 14 shows that ages stand still
    // too, not just emission.
    EXPECT_EQ(Counts(p, 5), (std::vector<int>{14, 14, 14, 14, 14}));
    p->Play();
    EXPECT_EQ(Counts(p, 1), (std::vector<int>{16}));
}

TEST_F(Particles, StopActionDestroyRemovesTheEffectWhenDone) {
    ParticleSystem* p = Make(R"({"duration": 0.25, "image": "fx/particle_dot", "stopAction": "destroy",
        "emission": {"bursts": [{"time": 0, "count": 2}]}, "lifetime": 0.25})");
    // Watches the object through a Ref, because p itself is left dangling once the effect has
    // destroyed its object.
    Ref<GameObject> go(&p->gameObject());
    runtime.Tick();
    runtime.Tick();
    EXPECT_TRUE(go);
    runtime.Tick();  // the last particle dies: destroyed at the end of this frame
    EXPECT_FALSE(go);
}

// Steps each system by hand with Simulate and never calls Tick, so the two runs compared do not
// disturb each other.
TEST_F(Particles, SameSeedSameEffect) {
    auto run = [&](std::uint32_t seed) {
        GameObject* go = GameObject::Create("fx");
        auto* p = go->AddComponent<ParticleSystem>(Parse(R"({"duration": 1, "image": "fx/particle_dot",
            "emission": {"bursts": [{"time": 0, "count": [1, 30]}]}, "lifetime": [0.2, 2]})"));
        // The system began playing when it was added. It is taken back to the start so that the
        // new seed is set before the burst size and the lives are drawn.
        p->Rewind();
        p->SetSeed(seed);
        p->Play();
        std::vector<int> counts;
        // Sixteen steps make 2 s, the longest life in the range, so differences in lives can show
        // as well as those in burst size.
        for (int i = 0; i < 16; ++i) {
            p->Simulate(0.125f);
            counts.push_back(p->particleCount());
        }
        return counts;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

// Each text holds one fault. Parse must return null and put a message in error that contains the
// expected part; the file name, given as the second argument, is checked in the first and last
// cases.
TEST(ParticleData, FaultsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"duration": 1})", "fx/bad.json: image: is missing"},
        {R"({"image": "fx/a", "duration": 0})", "duration: must be above 0"},
        {R"({"image": "fx/a", "maxParticles": 0})", "maxParticles: must be within 1..2000"},
        {R"({"image": "fx/a", "lifetime": [2, 1]})", "lifetime: the first value of the range must not exceed"},
        {R"({"image": "fx/a", "speed": "fast"})", "speed: must be a number or a [min, max] pair"},
        {R"({"image": "fx/a", "emission": {"bursts": [{"time": 0}]}})", "emission.bursts[0].count: is missing"},
        // A range refused for its order may hold counts no int can: they are never turned into one.
        {R"({"image": "fx/a", "emission": {"bursts": [{"time": 0, "count": [1e30, 2]}]}})",
         "emission.bursts[0].count: the first value of the range must not exceed the second"},
        {R"({"image": "fx/a", "shape": {"type": "star"}})", "shape.type: 'star' is not point, circle or cone"},
        {R"({"image": "fx/a", "color": "orange"})", "color: must be a colour"},
        {R"({"image": "fx/a", "sizeOverLife": [{"time": 1.5, "value": 1}]})", "sizeOverLife[0].time: must be within 0..1"},
        {R"({"image": "fx/a", "colorOverLife": [{"time": 0}]})", "colorOverLife[0].color: is missing"},
        {R"({"image": "fx/a", "children": [{"name": "x"}]})", "children[0].image: is missing"},
        {R"({"image": "fx/a", "stopAction": "explode"})", "stopAction: 'explode' is not"},
        {R"({"image": "fx/a",)", "fx/bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParticleSystemData::Parse(c.text, "fx/bad.json", &error), nullptr) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(ParticleData, EveryShippedEffectLoadsAndUsesPicturesThatExist) {
    const std::filesystem::path root = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets";
    const std::vector<std::string> needed = {"hit_spark",     "levelup_burst", "coin_sparkle",
                                             "fire_breath",   "aura_ring",     "rebirth_burst",
                                             "crafting_flash", "equip_flash",  "upgrade_flash"};
    for (const std::string& id : needed) {
        std::string error;
        auto data = ParticleSystemData::LoadFile(root / "fx" / (id + ".json"), &error);
        // Stops the test at a file that cannot be loaded, since data is dereferenced below.
        ASSERT_TRUE(data) << error;
        std::vector<const ParticleSystemData*> all{data.get()};
        // Collects the effect and its nested children, the list growing while it is walked. An
        // index survives the reallocation that push_back may cause, where an iterator would not.
        // The raw pointers stay valid because data keeps the whole tree alive.
        for (std::size_t i = 0; i < all.size(); ++i)
            for (const auto& c : all[i]->children) all.push_back(c.data.get());
        for (const ParticleSystemData* d : all)
            EXPECT_TRUE(std::filesystem::exists(root / "art" / (d->image + ".svg"))) << id << ": " << d->image;
        // One-shot effects remove themselves; the aura loops for as long as it is worn.
        EXPECT_EQ(data->looping, id == "aura_ring") << id;
        EXPECT_EQ(data->stopAction == ParticleSystemData::StopAction::Destroy, id != "aura_ring") << id;
    }
}

}  // namespace
