// The animation systems' own share of a frame, without drawing: skeletons posed, particles moved, tweens
// advanced — each as a whole Runtime tick of a scene holding only that load, against an empty tick.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemData.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

using namespace engine;

namespace {

enum Load { kNone, kSkeletons, kParticles, kTweens };

struct Scene {
    explicit Scene(Load load) {
        Paths::SetAssetPath(Paths::ExecutableDir().parent_path() / "assets");  // bench/ sits in the build folder
        if (load == kSkeletons) {
            // 12 characters as in a busy stage: the hero (one look shown) and monsters, attacking and walking.
            const char* names[] = {"hero", "Monster_A_Slime", "Monster_A_Boar", "Monster_B_Wolf", "Monster_C_Skeleton",
                                   "Monster_D_Yeti"};
            const char* clips[] = {"attack", "move", "idle"};
            for (int i = 0; i < 12; ++i) {
                GameObject* o = GameObject::Create(fmt::format("Character{}", i));
                o->AddComponent<anim::SkeletonAnimation>(names[i % 6], clips[i % 3], true);
            }
        } else if (load == kParticles) {
            // About 200 live particles: eight looping emitters of 25 each.
            auto data = fx::ParticleSystemData::Parse(R"({"duration": 1, "looping": true, "image": "fx/particle_dot",
                "maxParticles": 25, "emission": {"rate": 25}, "lifetime": 1, "speed": [1, 3], "size": [0.1, 0.3],
                "spin": [-90, 90], "gravity": 2, "drag": 0.5, "shape": {"type": "circle", "radius": 0.5},
                "sizeOverLife": [{"time": 0, "value": 0.5}, {"time": 1, "value": 1.5}],
                "colorOverLife": [{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "FFFFFF00"}]})",
                                                      "fx/bench.json");
            for (int i = 0; i < 8; ++i) {
                auto* p = fx::ParticleEffect::Build(*GameObject::Create(fmt::format("Fx{}", i)), data);
                p->Simulate(1.0f);
                systems.push_back(p);
            }
        } else if (load == kTweens) {
            // 300 bars and icons in motion: moves, punches and sequences, looping for ever.
            for (int i = 0; i < 100; ++i) {
                Transform& t = GameObject::Create(fmt::format("T{}", i))->transform();
                anim::DOLocalMoveY(t, 1.0f, 0.5f).SetLoops(-1, anim::LoopType::Yoyo);
                anim::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.25f, 10, 1.0f).SetLoops(-1);
                anim::Sequence s = anim::Sequence::Create();
                s.Append(anim::DOLocalMoveX(t, 1.0f, 0.2f)).Append(anim::DOLocalMoveX(t, 0.0f, 0.2f)).SetLoops(-1);
            }
        }
        runtime.Tick();
    }
    int Particles() const {
        int n = 0;
        for (const auto* p : systems) n += p->particleCount();
        return n;
    }
    Runtime runtime{std::make_unique<ManualClock>(1.0 / 60)};
    std::vector<fx::ParticleSystem*> systems;
};

void Tick(benchmark::State& state, Load load) {
    Scene scene(load);
    for (auto _ : state) {
        scene.runtime.Tick();
        benchmark::ClobberMemory();
    }
    if (load == kParticles) state.counters["particles"] = scene.Particles();
}

void BM_EmptyTick(benchmark::State& state) { Tick(state, kNone); }
void BM_TwelveSkeletons(benchmark::State& state) { Tick(state, kSkeletons); }
void BM_TwoHundredParticles(benchmark::State& state) { Tick(state, kParticles); }
void BM_ThreeHundredTweens(benchmark::State& state) { Tick(state, kTweens); }

}  // namespace

BENCHMARK(BM_EmptyTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwelveSkeletons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoHundredParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeHundredTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
