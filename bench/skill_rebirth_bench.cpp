// The costs of the skills and rebirth tabs, played through the real scenes headless and drawn in software at
// 540 × 960 (equipment_bench's BM_BattleFrameNoTab is the battle screen with no tab, drawn the same way):
//  - the frame that opens the skills tab (twelve cells filled from the record, the deck, the first drawing);
//  - a frame of the skills tab while a skill icon is dragged over the deck (targets glowing);
//  - a frame of the rebirth tab with an aura worn (the preview hero, the aura's particles, six aura cells).
#include "engine/core/Input.h"
#include "bench/DrawnFrame.h"
#include "engine/ui/UiTestDriver.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/skills/UITabSkill.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

UserData& User() { return *DataManager::Instance()->UserData(); }

void Boot(GameHarness& h) {
    engine::Log::SetEnabled(false);
    GameHarness::SetReachable(false);
    h.Boot();
    User().SetStageNum(35);  // skills and rebirth open
    for (MySkillInfo& skill : User().mySkillList) skill.level = std::max(skill.level, 1);
    h.Frame();
}

void BM_OpenSkillTab(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    BotUIController* bot = BotUIController::Instance();
    auto renderer = bench::WarmRenderer();
    const auto toggle = [bot] { bot->ToggleTab(EnumBotTab::Skill); };
    bench::TimeOpening(state, h, *renderer, toggle, toggle);
    engine::Log::SetEnabled(true);
}

void BM_SkillTabDragFrame(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    BotUIController::Instance()->ToggleTab(EnumBotTab::Skill);
    h.Advance(0.3);
    const std::string body = "Canvas/Tabs/Skill/Body/";
    h.Click(body + "SkillList/Viewport/Content/Cell3");
    h.Click(body + "SkillInfo/Equip");
    const auto from = engine::ui::UiTestDriver::ScreenPointOf(body + "DragLayer/IconHome/DragIcon");
    const auto to = engine::ui::UiTestDriver::ScreenPointOf(body + "Deck/Slot1");
    if (!from || !to) {
        state.SkipWithError("the skills tab's drag layer is missing");
        return;
    }
    engine::Input::PushPointer({engine::PointerPhase::Down, *from, engine::ui::UiTestDriver::kPointerId});
    h.Frame();
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    float t = 0;
    const auto frame = [&] {
        // Back and forth between the icon's home and the deck, across the slots.
        t += 0.05f;
        const float k = 0.5f - 0.5f * std::cos(t);
        const engine::Vector2 at = *from + (*to - *from) * k + engine::Vector2{std::sin(t * 0.7f) * 300.0f, 0.0f};
        if (state.range(0)) engine::Input::PushPointer({engine::PointerPhase::Move, at, engine::ui::UiTestDriver::kPointerId});
        bench::DrawnFrame(h, *renderer);
    };
    bench::Settle(frame);
    for (auto _ : state) frame();
    engine::Input::PushPointer({engine::PointerPhase::Up, *from, engine::ui::UiTestDriver::kPointerId});
    h.Frame();
    engine::Log::SetEnabled(true);
}

void BM_RebirthTabFrame(benchmark::State& state) {
    GameHarness h;
    Boot(h);
    User().rebirthLv = 3;
    User().activeMyAuraInfo.id = 2;
    BotUIController::Instance()->ToggleTab(EnumBotTab::Rebirth);
    h.Advance(0.5);
    auto renderer = bench::WarmRenderer();
    for (auto _ : state) bench::DrawnFrame(h, *renderer);
    engine::Log::SetEnabled(true);
}

}  // namespace

BENCHMARK(BM_OpenSkillTab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkillTabDragFrame)->Unit(benchmark::kMillisecond)->ArgName("moving")->Arg(0)->Arg(1);
BENCHMARK(BM_RebirthTabFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
