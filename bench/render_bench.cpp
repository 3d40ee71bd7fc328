// A battle-like frame against the empty frame, both drawn in software at 540 × 960 in the same run.
// The battle: a background, 12 animated skeletons (the hero and eleven monsters and bosses, 158 parts), 40
// sprites, about 200 particles (looping aura rings), 40 labels with outlines (numbers changing every frame)
// and 8 filled bars. Each frame is a whole Runtime tick (animation, particles, layout) plus the drawing.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// The HUD's changing numbers and bars.
class Motion final : public Component {
public:
    // Borrowed pointers that BuildBattle fills in; nothing here frees them. With the labels part
    // switched off the list stays empty and its loop in Update does nothing.
    std::vector<ui::Text*> labels;
    std::vector<ui::Image*> bars;
    void Update() override {
        const float t = static_cast<float>(Time::time);
        // The value stays within 100 to 9099. At frame 10 label 2 gets (70 + 262) % 9000 + 100 =
        // 432, and 439 one frame later, so a label's text differs from one frame to the next.
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(fmt::format("{}", (Time::frameCount * 7 + i * 131) % 9000 + 100));
        // The sine is squeezed into 0 to 1, and i shifts the phase by one radian a bar, so the
        // bars do not move in step.
        for (std::size_t i = 0; i < bars.size(); ++i) bars[i]->SetFillAmount(0.5f + 0.5f * std::sin(t + float(i)));
    }
};

// Bits to be combined with |. kAll is the sum 1 + 2 + 4 + 8 + 16 + 32 = 63 and has to grow with a
// new bit, or the full battle leaves that part out.
enum Part { kBackground = 1, kFigures = 2, kSprites = 4, kParticles = 8, kLabels = 16, kBars = 32, kAll = 63 };

struct Scene {
    // The paths are set before BuildBattle asks for sprites and skeletons by name.
    explicit Scene(int parts) {
        Paths::SetAssetPath(Paths::ExecutableDir().parent_path() / "assets");  // bench/ sits in the build folder
        Paths::SetArtPath(Paths::ExecutableDir().parent_path() / "art");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 4.8f, 0});
        cam->AddComponent<render::Camera>();
        BuildBattle(parts);
        runtime.Tick();
        renderer = render::Renderer::CreateOffscreen(540, 960);
        runtime.Tick();
        render::RenderSystem::RenderFrame(*renderer);  // warm the texture and glyph caches
    }

    GameObject* Sprite(const char* art, Transform* parent, Vector3 at, const char* layer) {
        GameObject* o = GameObject::Create(art, parent);
        o->transform().SetLocalPosition(at);
        auto* r = o->AddComponent<render::SpriteRenderer>();
        r->SetSprite(render::SpriteAtlas::Get(art));
        r->SetSortingLayer(layer);
        return o;
    }

    // With parts at 0 nothing is built, which leaves only the camera for the empty frame. Any
    // other value also creates the world object, its Motion and the canvas, whichever part was
    // asked for.
    void BuildBattle(int parts) {
        if (!parts) return;
        GameObject* world = GameObject::Create("World");
        auto* motion = world->AddComponent<Motion>();
        if (parts & kBackground) Sprite("backgrounds/stage_grassland", &world->transform(), {0, 5.2f, 0}, "Background");
        const char* skeletons[] = {"hero", "Monster_Boss_Dragon", "Monster_A_Boar", "Monster_A_Goblin",
                                   "Monster_B_Beetle", "Monster_B_Wolf", "Monster_C_Skeleton", "Monster_D_IceLizard",
                                   "Monster_Dungeon_Imp", "Monster_Dungeon_Ghoul", "Monster_D_Yeti", "Monster_C_Golem"};
        const char* clips[] = {"move", "attack", "idle"};
        // The flag picks the loop's length, 12 or 0, and 12 must match the entries in skeletons.
        // Figures stand in two rows of six: f = 7 lands at x = -4 + 1.6 = -2.4, y = 1.2 + 2.2 =
        // 3.4, plays clips[1] and, being odd, is mirrored by its negative x scale.
        for (int f = 0; f < ((parts & kFigures) ? 12 : 0); ++f) {
            GameObject* o = GameObject::Create(skeletons[f], &world->transform());
            o->transform().SetLocalPosition({-4.0f + float(f % 6) * 1.6f, 1.2f + float(f / 6) * 2.2f, 0});
            o->transform().SetLocalScale({f % 2 ? -0.8f : 0.8f, 0.8f, 1});
            o->AddComponent<anim::SkeletonAnimation>(skeletons[f], clips[f % 3], true);
            o->AddComponent<anim::SkeletonRenderer>()->SetSortingLayer("Character");
        }
        const char* props[] = {"icons/coin", "icons/star", "icons/mana", "skills/bloody_hunt"};
        // Ten columns by four rows: i = 23 is at x = -2, y = 0.5 + 2 * 1.6 = 3.7, with props[3].
        for (int i = 0; i < ((parts & kSprites) ? 40 : 0); ++i) Sprite(props[i % 4], &world->transform(), {-5 + float(i % 10), 0.5f + float(i / 10) * 1.6f, 0}, "Default");
        for (int i = 0; i < ((parts & kParticles) ? 14 : 0); ++i) {
            fx::ParticleSystem* ring = fx::ParticleEffect::Create("aura_ring", &world->transform(), {-3.9f + float(i % 7) * 1.3f, 2.0f + float(i / 7) * 2.5f, 0});
            ring->Play();
            ring->Simulate(3.0f);  // already at its steady count
            // One effect may hold several systems among its children, so they are collected here
            // for ParticleCount to add up.
            auto systems = ring->gameObject().GetComponentsInChildren<fx::ParticleSystem>();
            particleSystems.insert(particleSystems.end(), systems.begin(), systems.end());
        }
        ui::UiNode canvas = ui::UiBuilder::Canvas("Canvas");
        const ui::UiStyle& s = canvas.style();
        for (int i = 0; i < ((parts & kLabels) ? 40 : 0); ++i) {
            // Eight columns by five rows: i = 19 is at x = -60, y = 520. The starting "0" lasts
            // only until Motion updates.
            ui::UiNode label = canvas.Child(fmt::format("Label{}", i)).Pos(-420 + float(i % 8) * 120, 700 - float(i / 8) * 90).Size(140, 60);
            label.Text("0", s.number.With(36));
            motion->labels.push_back(label.text());
        }
        for (int i = 0; i < ((parts & kBars) ? 8 : 0); ++i) {
            ui::UiNode bar = canvas.Bar(fmt::format("Bar{}", i), 0.5f);
            bar.Pos(i % 2 ? 260 : -260, -300 - float(i / 2) * 80).Size(420, 48);
            // The moving part is looked up by name, so the bar must have a child called Fill with
            // an Image on it.
            motion->bars.push_back(bar.rect().Find("Fill")->gameObject().GetComponent<ui::Image>());
        }
    }

    int ParticleCount() const {
        int n = 0;
        for (const fx::ParticleSystem* p : particleSystems) n += p->particleCount();
        return n;
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // last, after the renderer.
    Runtime runtime{std::make_unique<ManualClock>(1.0 / 60)};
    std::unique_ptr<render::Renderer> renderer;
    std::vector<fx::ParticleSystem*> particleSystems;
};

// The scene is built and drawn once before the loop, so neither the set-up nor the cold caches are
// timed. The counters are read once after the loop and are not averaged over the iterations.
void Frame(benchmark::State& state, int parts) {
    Scene scene(parts);
    for (auto _ : state) {
        scene.runtime.Tick();
        render::RenderSystem::RenderFrame(*scene.renderer);
        benchmark::ClobberMemory();
    }
    state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
    state.counters["triangles"] = scene.renderer->stats().triangles;
    state.counters["particles"] = scene.ParticleCount();
}

// The floor: clear and finish only.
void BM_EmptyFrame(benchmark::State& state) { Frame(state, 0); }
void BM_BattleFrame(benchmark::State& state) { Frame(state, kAll); }
// One part of the battle at a time, to see where the time goes.
void BM_BattlePart(benchmark::State& state) { Frame(state, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
// One run per flag. The times do not simply add up to BM_BattleFrame, because each run also pays
// for clearing the frame and for the shared objects.
BENCHMARK(BM_BattlePart)->Unit(benchmark::kMillisecond)->ArgName("part")->Arg(kBackground)->Arg(kFigures)->Arg(kSprites)->Arg(kParticles)->Arg(kLabels)->Arg(kBars);
BENCHMARK_MAIN();
