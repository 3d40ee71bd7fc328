// The save file and the designer tables: what a loss of focus and the start-up pay.
#include "game/model/GameDataLoader.h"
#include "game/player/UserData.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

std::filesystem::path Assets() { return engine::Paths::ExecutableDir().parent_path() / "assets"; }

UserData DefaultSave() {
    auto text = engine::io::ReadFile(Assets() / "Velmora" / "cacheUserInfo.dat");
    return text ? UserData::FromJsonText(*text).value_or(UserData{}) : UserData{};
}

// A player some hours in: forty owned items with their abilities (or as many as asked).
UserData PlayedSave(int items = 40) {
    UserData user = DefaultSave();
    for (int i = 0; i < items; ++i) {
        MyEquipInfo item;
        item.id = i % 12 + 1;
        item.myId = user.GetNextEquipId();
        item.type = static_cast<Enum_EquipType>(i % 5 + 1);
        item.level = 20 + i;
        item.grade = static_cast<Enum_Grade>(i % 5);
        item.finalAbilityInfoList = {{Enum_AbilityType::PowerAmount, 12.5f + i}, {Enum_AbilityType::HpPercent, 0.05f}};
        user.myEquipList.push_back(item);
    }
    return user;
}

void BM_SaveToText(benchmark::State& state) {
    const UserData user = PlayedSave();
    for (auto _ : state) benchmark::DoNotOptimize(user.ToJsonText());
}
BENCHMARK(BM_SaveToText);

void BM_ReadSaveText(benchmark::State& state) {
    const std::string text = PlayedSave().ToJsonText();
    state.SetLabel(std::to_string(text.size()) + " bytes");
    for (auto _ : state) benchmark::DoNotOptimize(UserData::FromJsonText(text));
}
BENCHMARK(BM_ReadSaveText);

void BM_SaveDataToTextFile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("brannoch_bench_" + std::to_string(::getpid()));
    engine::Paths::SetPersistentDataPath(dir);
    UserData user = PlayedSave(static_cast<int>(state.range(0)));
    engine::Log::SetConsole(false);
    for (auto _ : state) benchmark::DoNotOptimize(user.SaveDataToTextFile());
    engine::Log::SetConsole(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDataToTextFile)->Arg(40)->Arg(2500)->Unit(benchmark::kMicrosecond);

/// The floor of a save: the same bytes written durably (temporary file, fsync, rename, folder fsync), with
/// no record to turn into text and no backup to keep.
void BM_DurableWriteFloor(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("brannoch_bench_floor_" + std::to_string(::getpid()));
    const std::string text = PlayedSave(static_cast<int>(state.range(0))).ToJsonText();
    engine::Log::SetConsole(false);
    for (auto _ : state) benchmark::DoNotOptimize(engine::io::WriteFileAtomic(dir / "floor.dat", text));
    engine::Log::SetConsole(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableWriteFloor)->Arg(40)->Arg(2500)->Unit(benchmark::kMicrosecond);

void BM_LoadShippedTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameDataLoader::LoadGameBaseData(Assets() / "data"));
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
