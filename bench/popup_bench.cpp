// The UI framework's costs: a popup's whole life (built from its template, shown, closed, destroyed) as the
// settings popup has it, and one panel burst effect taken from the shared pool against one built and
// destroyed each time.
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ObjectPool.h"
#include "engine/fx/ParticleEffect.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/framework/ui/UIEffectPlayer.h"
#include "game/menus/settings/UIPopupSetting.h"
#include "game/scenes/PopupLayerBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

using TrellFramework::Popup::PopupManager;
using TrellFramework::Popup::PopupWindow;

namespace {

struct Scene {
    Scene() {
        engine::Paths::SetAssetPath(engine::Paths::ExecutableDir().parent_path() / "assets");
        engine::Paths::SetArtPath(engine::Paths::ExecutableDir().parent_path() / "art");
        PopupLayerBuilder::Build();
        engine::fx::ParticleEffect::RegisterTemplates();
        parent = &engine::GameObject::Create("Panels")->transform();
        runtime.Tick();
    }
    engine::Runtime runtime{std::make_unique<engine::ManualClock>(1.0 / 60)};
    engine::Transform* parent = nullptr;
};

/// Open, 20 frames on screen, close, and the frames of its out-animation until it is gone.
void BM_SettingsPopupLife(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        auto* window = PopupManager::Instance().ShowPopup<PopupWindow>(UIPopupSetting::TemplateId, false);
        for (int i = 0; i < 20; ++i) scene.runtime.Tick();
        window->Close();
        for (int i = 0; i < 20; ++i) scene.runtime.Tick();
    }
}
BENCHMARK(BM_SettingsPopupLife)->Unit(benchmark::kMicrosecond);

/// The same 40 frames with no popup: what the popup's life adds is the difference.
void BM_EmptyFrames(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        for (int i = 0; i < 40; ++i) scene.runtime.Tick();
}
BENCHMARK(BM_EmptyFrames)->Unit(benchmark::kMicrosecond);

/// One burst played to its end: from the pool (spawned, returned by itself) or built and destroyed.
void BM_PanelBurst(benchmark::State& state) {
    const bool pooled = state.range(0) != 0;
    Scene scene;
    const engine::Prefab* burst = engine::PrefabRegistry::Find("fx/popup_burst");
    for (auto _ : state) {
        if (pooled) {
            TrellFramework::UIEffectPlayer::SpawnFromPool("popup_burst", scene.parent);
        } else {
            engine::GameObject* object = engine::Instantiate(*burst, scene.parent);
            object->AddComponent<TrellFramework::UIEffectPlayer>()->PlayEffect(true);
        }
        for (int i = 0; i < 62; ++i) scene.runtime.Tick();
    }
    state.SetLabel(pooled ? "from the pool" : "built each time");
}
BENCHMARK(BM_PanelBurst)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
