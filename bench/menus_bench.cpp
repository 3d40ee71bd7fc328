// The costs of this game's own menus, played through the real scenes headless and drawn in software at
// 540 × 960 (equipment_bench has the battle screen with no tab open, drawn the same way):
//  - opening the battle-pass tab: the tab switch, its 36 goal cells rebuilt on the next frame, drawn;
//  - a frame of the Upgrade tab while a button is held at one upgrade a frame (the purchase, the texts, the
//    upgrade flash, the hero's totals), drawn;
//  - a frame of the Upgrade tab open and left alone (the battle going on behind it), drawn with the still
//    parts of the screen from their textures and, beside it, with everything drawn directly.
#include "engine/core/Random.h"
#include "bench/DrawnFrame.h"
#include "engine/ui/CachedGroup.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/upgrade/UITabUpgrade.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

namespace {

UserData& User() { return *DataManager::Instance()->UserData(); }

void Boot(GameHarness& h) {
    engine::Log::SetEnabled(false);
    GameHarness::SetReachable(false);
    engine::Random::InitState(11);
    h.Boot();
    h.Advance(1.5);
}

void BM_OpenBattlePass(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    BotUIController* bot = BotUIController::Instance();
    auto renderer = bench::WarmRenderer();
    const auto toggle = [bot] { bot->ToggleTab(EnumBotTab::BattlePass); };
    bench::TimeOpening(state, h, *renderer, toggle, toggle, 2);
    engine::Log::SetEnabled(true);
}

void BM_UpgradeHoldFrame(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    User().SetCoin(2'000'000'000);
    BotUIController::Instance()->ToggleTab(EnumBotTab::Upgrade);
    h.Frame();
    UITabUpgrade* tab = h.Get<UITabUpgrade>();
    tab->PointerDown(UpgradePurchase::Stat::Power);
    h.Advance(2.0);  // past the accelerating repeats: one upgrade a frame from here
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    const int before = User().powerLv;
    for (auto _ : state) bench::DrawnFrame(h, *renderer);
    state.counters["upgrades/frame"] = static_cast<double>(User().powerLv - before) / static_cast<double>(state.iterations());
    tab->PointerUp(UpgradePurchase::Stat::Power);
    engine::Log::SetEnabled(true);
}

void BM_UpgradeTabStillFrame(benchmark::State& state) {
    engine::ui::CachedGroup::DrawAllDirectly(state.range(0) == 0);
    GameHarness h;
    Boot(h);
    BotUIController::Instance()->ToggleTab(EnumBotTab::Upgrade);
    auto renderer = bench::WarmRenderer();
    for (int i = 0; i < 120; ++i) bench::DrawnFrame(h, *renderer);  // opened and settled
    for (auto _ : state) bench::DrawnFrame(h, *renderer);
    engine::ui::CachedGroup::DrawAllDirectly(false);
    engine::Log::SetEnabled(true);
}

}  // namespace

BENCHMARK(BM_UpgradeTabStillFrame)->ArgName("cached")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBattlePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpgradeHoldFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
