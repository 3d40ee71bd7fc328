// A battle-like frame against the empty frame, both drawn in software at 540 × 960 in the same run.
// The battle: a background, 12 skeleton-like figures of 15 parts, 40 sprites, 200 particles, 40 labels with
// outlines (numbers changing every frame) and 8 filled bars. Figures and particles are sprite stand-ins moved
// every frame as animation would move them.
#include "engine/core/GameObject.h"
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

// Moves the stand-ins the way skeletons and particles would: every part turns, every particle drifts and fades.
class Motion final : public Component {
public:
    std::vector<Transform*> parts;
    std::vector<render::SpriteRenderer*> particles;
    std::vector<ui::Text*> labels;
    std::vector<ui::Image*> bars;
    void Update() override {
        const float t = static_cast<float>(Time::time);
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetLocalRotation(15.0f * std::sin(t * 3 + float(i)));
        for (std::size_t i = 0; i < particles.size(); ++i) {
            Transform& p = particles[i]->transform();
            const float phase = std::fmod(t * 0.7f + float(i) * 0.013f, 1.0f);
            p.SetLocalPosition({std::cos(float(i)) * 3 * phase, 2 + std::sin(float(i) * 1.7f) * 3 * phase, 0});
            Color c = particles[i]->color();
            c.a = 1 - phase;
            particles[i]->SetColor(c);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(fmt::format("{}", (Time::frameCount * 7 + i * 131) % 9000 + 100));
        for (std::size_t i = 0; i < bars.size(); ++i) bars[i]->SetFillAmount(0.5f + 0.5f * std::sin(t + float(i)));
    }
};

enum Part { kBackground = 1, kFigures = 2, kSprites = 4, kParticles = 8, kLabels = 16, kBars = 32, kAll = 63 };

struct Scene {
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

    void BuildBattle(int parts) {
        if (!parts) return;
        GameObject* world = GameObject::Create("World");
        auto* motion = world->AddComponent<Motion>();
        if (parts & kBackground) Sprite("backgrounds/stage_grassland", &world->transform(), {0, 5.2f, 0}, "Background");
        const char* pieces[] = {"hero/torso", "hero/head", "hero/plume", "hero/cape", "hero/arm_upper", "hero/arm_lower",
                               "hero/hand", "hero/leg_upper", "hero/leg_lower", "hero/arm_upper", "hero/arm_lower",
                               "hero/hand", "hero/leg_upper", "hero/leg_lower", "monster/boar/tail"};
        for (int f = 0; f < ((parts & kFigures) ? 12 : 0); ++f) {
            GameObject* root = GameObject::Create(fmt::format("Figure{}", f), &world->transform());
            root->transform().SetLocalPosition({-4.5f + float(f % 6) * 1.8f, 1.5f + float(f / 6) * 1.4f, 0});
            root->transform().SetLocalScale({f % 2 ? -0.6f : 0.6f, 0.6f, 1});
            for (int p = 0; p < 15; ++p) {
                GameObject* part = Sprite(pieces[p], &root->transform(), {float(p % 3) * 0.3f - 0.3f, float(p / 3) * 0.35f, 0}, "Character");
                motion->parts.push_back(&part->transform());
            }
        }
        const char* props[] = {"icons/coin", "icons/star", "icons/mana", "skills/bloody_hunt"};
        for (int i = 0; i < ((parts & kSprites) ? 40 : 0); ++i) Sprite(props[i % 4], &world->transform(), {-5 + float(i % 10), 0.5f + float(i / 10) * 1.6f, 0}, "Default");
        GameObject* fx = GameObject::Create("Particles", &world->transform());
        fx->transform().SetLocalPosition({0, 2, 0});
        const char* dots[] = {"fx/particle_dot", "fx/star4", "fx/hit_spark", "fx/glow_soft"};
        for (int i = 0; i < ((parts & kParticles) ? 200 : 0); ++i) {
            GameObject* p = Sprite(dots[i % 4], &fx->transform(), {}, "Effect");
            p->transform().SetLocalScale({0.4f, 0.4f, 1});
            motion->particles.push_back(p->GetComponent<render::SpriteRenderer>());
        }
        ui::UiNode canvas = ui::UiBuilder::Canvas("Canvas");
        const ui::UiStyle& s = canvas.style();
        for (int i = 0; i < ((parts & kLabels) ? 40 : 0); ++i) {
            ui::UiNode label = canvas.Child(fmt::format("Label{}", i)).Pos(-420 + float(i % 8) * 120, 700 - float(i / 8) * 90).Size(140, 60);
            label.Text("0", s.number.With(36));
            motion->labels.push_back(label.text());
        }
        for (int i = 0; i < ((parts & kBars) ? 8 : 0); ++i) {
            ui::UiNode bar = canvas.Bar(fmt::format("Bar{}", i), 0.5f);
            bar.Pos(i % 2 ? 260 : -260, -300 - float(i / 2) * 80).Size(420, 48);
            motion->bars.push_back(bar.rect().Find("Fill")->gameObject().GetComponent<ui::Image>());
        }
    }

    Runtime runtime{std::make_unique<ManualClock>(1.0 / 60)};
    std::unique_ptr<render::Renderer> renderer;
};

void Frame(benchmark::State& state, int parts) {
    Scene scene(parts);
    for (auto _ : state) {
        scene.runtime.Tick();
        render::RenderSystem::RenderFrame(*scene.renderer);
        benchmark::ClobberMemory();
    }
    state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
    state.counters["triangles"] = scene.renderer->stats().triangles;
}

// The floor: clear and finish only.
void BM_EmptyFrame(benchmark::State& state) { Frame(state, 0); }
void BM_BattleFrame(benchmark::State& state) { Frame(state, kAll); }
// One part of the battle at a time, to see where the time goes.
void BM_BattlePart(benchmark::State& state) { Frame(state, static_cast<int>(state.range(0))); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattlePart)->Unit(benchmark::kMillisecond)->ArgName("part")->Arg(kBackground)->Arg(kFigures)->Arg(kSprites)->Arg(kParticles)->Arg(kLabels)->Arg(kBars);
BENCHMARK_MAIN();
