// Reading what comes from outside at its largest: 8 MiB texts of the costliest shapes (the cap of a save, an
// import and a paste code), a save of 200,000 objects, and a start of the game on that save. Each must be
// read or refused well within a second.
#include "engine/audio/AudioPackage.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Base64.h"
#include "engine/io/Bzip2OutputStream.h"
#include "engine/io/JsonText.h"
#include "engine/platform/App.h"
#include "game/player/DataManager.h"
#include "game/player/SaveTransfer.h"
#include "game/scenes/GameSceneReady.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SdkRegistry.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCap = SaveTransfer::MaxSaveBytes;

fs::path Assets() { return engine::Paths::ExecutableDir().parent_path() / "assets"; }

/// `unit` repeated between `open` and `close`, separated by commas, up to the cap.
std::string Repeated(std::string_view open, std::string_view unit, std::string_view close) {
    std::string text(open);
    text.reserve(kCap);
    while (text.size() + unit.size() + 1 + close.size() <= kCap) {
        if (text.size() > open.size()) text += ',';
        text += unit;
    }
    text += close;
    return text;
}

/// The shapes that cost most per byte: many small containers, many members, deep nesting, escapes.
std::string Shape(int which) {
    switch (which) {
        case 0: return Repeated("[", "{}", "]");
        case 1: return Repeated("[", "[]", "]");
        case 2: return Repeated("[", "0", "]");
        case 3: return Repeated("[", R"({"a":{"b":[{}]}})", "]");
        case 4: {  // one object with as many members as fit
            std::string text = "{";
            for (int i = 0; text.size() < kCap - 32; ++i) text += fmt::format("{}\"k{}\":0", i ? "," : "", i);
            return text + "}";
        }
        case 5: return std::string(kCap / 2, '[') + std::string(kCap / 2, ']');
        case 6: {  // one string of escapes
            std::string text = "[\"";
            while (text.size() < kCap - 8) text += "\\u0041";
            return text + "\"]";
        }
        default: {  // a save's item list of the smallest items
            std::string text = Repeated(R"({"myEquipList":[)", R"({"id":1,"type":1})", "]}");
            return text;
        }
    }
}

const char* ShapeName(int which) {
    static const char* names[] = {"empty objects", "empty arrays", "numbers", "small nests", "one wide object",
                                  "deep nesting", "one long string", "a save's items"};
    return names[which];
}

void BM_Parse8MiB(benchmark::State& state) {
    const std::string text = Shape(static_cast<int>(state.range(0)));
    std::string why;
    bool ok = false;
    for (auto _ : state) {
        auto parsed = engine::io::ParseOrderedJson(text, &why);
        ok = parsed.has_value();
        benchmark::DoNotOptimize(parsed);
    }
    state.SetLabel(fmt::format("{}, {} bytes, {}", ShapeName(static_cast<int>(state.range(0))), text.size(),
                               ok ? "read" : "refused: " + why.substr(0, 40)));
}
BENCHMARK(BM_Parse8MiB)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

/// The whole paste chain (base64, bzip2, JSON, the record) on a code that unpacks to the cap.
void BM_PasteCode8MiB(benchmark::State& state) {
    const std::string text = Shape(static_cast<int>(state.range(0)));
    const std::string code = std::string(SaveTransfer::CodePrefix) +
                             engine::io::Base64Encode(engine::io::Bzip2Compress(text));
    engine::Log::SetConsole(false);
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(SaveTransfer::DecodeCode(code, &why));
    }
    engine::Log::SetConsole(true);
    state.SetLabel(fmt::format("{}, code of {} bytes", ShapeName(static_cast<int>(state.range(0))), code.size()));
}
BENCHMARK(BM_PasteCode8MiB)->Arg(0)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

/// The default save with 200,000 more objects: the smallest items (arg 0, within the cap), or half as many
/// items each with an ability (arg 1, past the cap).
std::string SaveOf200kObjects(bool withAbilities) {
    std::string save = engine::io::ReadFile(Assets() / "Velmora" / "cacheUserInfo.dat").value_or("{}");
    std::string items = "[";
    for (int i = 0; i < (withAbilities ? 100'000 : 200'000); ++i) {
        if (withAbilities)
            items += fmt::format("{}{{\"id\":1,\"myId\":{},\"type\":1,\"level\":1,\"grade\":0,"
                                 "\"finalAbilityInfoList\":[{{\"type\":1,\"affectedByLevel\":false,\"value\":1}}]}}",
                                 i ? "," : "", i + 1);
        else
            items += fmt::format("{}{{\"id\":1,\"myId\":{},\"type\":1}}", i ? "," : "", i + 1);
    }
    items += "]";
    const auto open = save.find('[', save.find("\"myEquipList\""));
    const auto close = save.find("],\"mySkillList\"", open);
    return save.replace(open, close - open + 1, items);
}

void BM_ReadSave200kObjects(benchmark::State& state) {
    const std::string text = SaveOf200kObjects(state.range(0) != 0);
    engine::Log::SetConsole(false);
    std::string why;
    bool ok = false;
    for (auto _ : state) {
        auto record = DataManager::ReadSaveText(text, &why);
        ok = record.has_value();
        benchmark::DoNotOptimize(record);
    }
    engine::Log::SetConsole(true);
    state.SetLabel(fmt::format("{} bytes, {}", text.size(), ok ? "read" : "refused: " + why.substr(0, 60)));
}
BENCHMARK(BM_ReadSave200kObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// Start-up to the game scene's first frame with that save in the data folder (set aside, the game goes on
/// from the default save).
void BM_StartOn200kObjectSave(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string save = SaveOf200kObjects(state.range(0) != 0);
    for (auto _ : state) {
        const fs::path dir = fs::temp_directory_path() / fmt::format("brannoch_bench_big_{}", ::getpid());
        fs::remove_all(dir);
        engine::io::WriteFileAtomic(dir / "data" / "cacheUserInfo.dat", save);
        engine::Prefs::Reload();
        SdkRegistry::SetAnalytics(nullptr);
        SdkRegistry::SetAttribution(nullptr);
        engine::AppOptions o;
        o.headless = true;
        o.dataDir = dir / "data";
        o.cacheDir = dir / "cache";
        o.assetDir = Assets();
        GameSceneReady::MarkLaunch();
        {
            engine::App app(o);
            app.Init();
            RegisterGameScenes();
            app.runtime().LoadSceneNow("LoginScene");
            for (int i = 0; i < 600 && GameSceneReady::StartupSeconds() < 0.0; ++i) app.Step();
            state.SetIterationTime(GameSceneReady::StartupSeconds());
        }
        engine::audio::AudioPackage::Close();
        fs::remove_all(dir);
    }
    engine::Log::SetConsole(true);
}
BENCHMARK(BM_StartOn200kObjectSave)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
