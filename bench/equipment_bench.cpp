// The costs of the crafting and equipment menus, played through the real scenes headless and drawn in
// software at 540 × 960, beside the battle screen with no tab open drawn the same way (battle_bench has the
// empty frame):
//  - the frame that opens the inventory on a save with 250 swords (the tab switch, 250 item cells built,
//    the first drawing of the list);
//  - a frame of that inventory while its list scrolls, and while it stands still;
//  - the frame of a craft-all of 50 items (making them, the toast, the recipe cells rebuilt, drawing).
#include "bench/DrawnFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPicture.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/craft/UIRecipeCell.h"
#include "game/menus/equipment/UITabEquip.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/FillInventory.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kInventory = 250;
constexpr int kCraftAll = 50;

/// Every crafted item Common: the batch shows in the toast and the Craft tab stays open.
class CommonGrades final : public engine::RandomSource {
public:
    int NextInt(int min, int max) override { return min < 10 && 10 < max ? 10 : min; }
    float NextFloat(float min, float) override { return min; }
};

UserData& User() { return *DataManager::Instance()->UserData(); }

void Boot(GameHarness& h) {
    engine::Log::SetEnabled(false);
    GameHarness::SetReachable(false);
    engine::Random::InitState(11);
    h.Boot();
    User().SetStageNum(12);
    User().level = 5;
    h.Frame();
}

void BM_OpenInventory250(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    FillInventory(kInventory);
    BotUIController* bot = BotUIController::Instance();
    bot->ToggleTab(EnumBotTab::Equipment);
    h.Frame();
    auto renderer = bench::WarmRenderer();
    bench::TimeOpening(
        state, h, *renderer, [&h] { h.Get<UITabEquip>()->ClickOpenInventory(0); },
        [bot] { bot->ToggleTab(EnumBotTab::Equipment); });  // back, as the inventory's close does
    state.counters["pieces"] = static_cast<double>(User().myEquipList.size());
    engine::Log::SetEnabled(true);
}

void BM_InventoryScrollFrame250(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    FillInventory(kInventory);
    BotUIController::Instance()->ToggleTab(EnumBotTab::Equipment);
    h.Frame();
    h.Get<UITabEquip>()->ClickOpenInventory(0);
    h.Frame();
    engine::GameObject* list = h.Find("Canvas/Tabs/Inventory/Body/Pieces/List");
    auto* scroll = list != nullptr ? list->GetComponent<engine::ui::ScrollRect>() : nullptr;
    auto renderer = bench::WarmRenderer();
    float position = 1.0f;
    const auto frame = [&] {
        position = position <= 0.0f ? 1.0f : position - 0.01f;
        if (scroll != nullptr && state.range(0)) scroll->SetVerticalNormalizedPosition(position);
        bench::DrawnFrame(h, *renderer);
    };
    bench::Settle(frame);
    int pictured = 0, rebuilt = 0;
    const engine::ui::ScrollPicture* picture = scroll != nullptr ? scroll->picture() : nullptr;
    for (auto _ : state) {
        frame();
        pictured += picture != nullptr && picture->lastFrame().used ? 1 : 0;
        rebuilt += picture != nullptr && picture->lastFrame().rebuilt ? 1 : 0;
    }
    // Of the frames timed: drawn from the list's picture, and with the picture made again.
    state.counters["pictured"] = benchmark::Counter(pictured, benchmark::Counter::kAvgIterations);
    state.counters["rebuilt"] = benchmark::Counter(rebuilt, benchmark::Counter::kAvgIterations);
    engine::Log::SetEnabled(true);
}

void BM_CraftAll50(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    engine::Random::SetSource(std::make_unique<CommonGrades>());
    BotUIController::Instance()->ToggleTab(EnumBotTab::Craft);
    h.Frame();
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    const std::size_t owned = User().myEquipList.size();
    std::size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The first sword takes 5 tooth (A) and 5 stone (C) apiece.
        for (MyMaterialInfo& m : User().myMaterialInfo)
            if (m.type == Enum_MaterialType::A || m.type == Enum_MaterialType::C) m.amount = 5 * kCraftAll;
        User().myEquipList.resize(owned);
        engine::GameObject* o = h.Find("Canvas/Tabs/Craft/Body/Recipes/List/Viewport/Content/Recipe0");
        UIRecipeCell* cell = o != nullptr ? o->GetComponent<UIRecipeCell>() : nullptr;
        if (cell != nullptr) cell->SetRecipeStatus();
        engine::render::RenderSystem::RenderFrame(*renderer);
        state.ResumeTiming();
        if (cell != nullptr) cell->ClickCraftAll();
        h.Frame();
        engine::render::RenderSystem::RenderFrame(*renderer);
        renderer->Flush();
        made = User().myEquipList.size() - owned;
    }
    state.counters["made"] = static_cast<double>(made);
    engine::Random::SetSource(nullptr);
    engine::Log::SetEnabled(true);
}

/// The battle screen with no tab open, drawn the same way: what the menus add to.
void BM_BattleFrameNoTab(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    auto renderer = bench::WarmRenderer();
    for (auto _ : state) bench::DrawnFrame(h, *renderer);
    engine::Log::SetEnabled(true);
}

}  // namespace

BENCHMARK(BM_OpenInventory250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryScrollFrame250)->Unit(benchmark::kMillisecond)->ArgName("moving")->Arg(0)->Arg(1);
BENCHMARK(BM_CraftAll50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameNoTab)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
