// The balance report: plays a new player headless for N hours of game time with a scripted player (cheapest
// stat upgrade whenever affordable, battle-pass rewards claimed and worn) and writes the stage, level, coins
// and deaths over time as CSV and as a plotted PNG, with the pacing milestones on the console.
//
//   brannoch_balance --hours 2.5 --out report/ [--seed 1] [--sample 30]

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/platform/App.h"
#include "game/framework/core/BuildSettings.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/scenes/GameScenes.h"
#include "tools/balance_report/PacingPlot.h"
#include "tools/balance_report/ScriptedPlayer.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Hero deaths: every return to a lower stage, and every restart of stage 1 (the only death that keeps
/// the stage number), seen as the stage's kill count starting over without a stage change.
class DeathCounter {
public:
    void Observe(const UserData& user) {
        const int stage = user.StageNum();
        if (_stage > 0 && stage < _stage) ++_deaths;
        _stage = stage;
    }
    void CountRestart() { ++_deaths; }
    int deaths() const { return _deaths; }

private:
    int _stage = 0;
    int _deaths = 0;
};

UserData* Record() {
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Brannoch balance report: a scripted new player, headless, for hours of game time."};
    double hours = 2.5;
    double sampleSeconds = 30;
    double step = 1.0 / 60.0;
    std::uint64_t seed = 1;
    fs::path out = "balance_report";
    fs::path assetDir;
    bool quiet = false;
    cli.add_option("--hours", hours, "Game time to play")->check(CLI::PositiveNumber);
    cli.add_option("--sample", sampleSeconds, "Seconds of game time between CSV lines")->check(CLI::PositiveNumber);
    cli.add_option("--step", step, "Seconds per frame")->check(CLI::Range(0.005, 0.1));
    cli.add_option("--seed", seed, "Seed of the game's random draws");
    cli.add_option("--out", out, "Folder for pacing.csv and pacing.png");
    cli.add_option("--asset-dir", assetDir, "Assets folder")->check(CLI::ExistingDirectory);
    cli.add_flag("--quiet", quiet, "Only the summary on the console (the game's log is off)");
    CLI11_PARSE(cli, argc, argv);

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Random::InitState(seed);
    if (quiet) engine::Log::SetEnabled(false);

    // A new player in a folder of its own; nothing of a real player's is touched.
    const fs::path dataDir = fs::temp_directory_path() / fmt::format("brannoch_balance_{}", ::getpid());
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    fs::create_directories(out);

    engine::AppOptions options;
    options.headless = true;
    options.headlessStep = step;
    options.dataDir = dataDir;
    options.cacheDir = dataDir / "cache";
    // Beside a build, the build tree's asset link (two folders up from this program).
    if (assetDir.empty()) {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec && fs::exists(exe.parent_path().parent_path().parent_path() / "assets"))
            assetDir = exe.parent_path().parent_path().parent_path() / "assets";
    }
    if (!assetDir.empty()) options.assetDir = assetDir;
    if (!assetDir.empty() && fs::exists(assetDir.parent_path() / "art")) engine::Paths::SetArtPath(assetDir.parent_path() / "art");
    engine::App app(options);
    if (!app.Init()) return 1;
    if (quiet) engine::Log::SetEnabled(false);
    TrellFramework::BuildSettings::Load();
    // The report never talks to a server.
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOffline);
    RegisterGameScenes();
    app.runtime().LoadSceneNow(options.scene);

    ScriptedPlayer player;
    DeathCounter deaths;
    std::vector<PacingSample> samples;
    std::map<std::string, double> milestones;  // first time past each mark, seconds
    const double endSeconds = hours * 3600.0;
    double nextAct = 1.0, nextSample = 0.0;
    const auto wallStart = std::chrono::steady_clock::now();

    auto sample = [&](const UserData& user, double t) {
        samples.push_back({t, user.StageNum(), user.StageNumMax(), user.GetLevel(), user.GetCoin(), deaths.deaths(),
                           user.powerLv, user.hpLv, user.recoveryLv});
    };

    while (engine::Time::time < endSeconds && app.Step()) {
        UserData* user = Record();
        if (!user || user->StageNum() <= 0) continue;
        const double t = engine::Time::time;
        deaths.Observe(*user);
        for (int mark : {2, 10, 11, 21, 30, 31, 45, 100}) {
            const std::string key = mark == 10 || mark == 30 || mark == 100 ? fmt::format("past stage {}", mark)
                                                                           : fmt::format("stage {}", mark);
            const int reached = mark == 10 || mark == 30 || mark == 100 ? mark + 1 : mark;
            if (!milestones.contains(key) && user->StageNumMax() >= reached) milestones[key] = t;
        }
        if (t >= nextAct) {
            player.Act(*user);
            nextAct += 1.0;
        }
        if (t >= nextSample) {
            sample(*user, t);
            nextSample += sampleSeconds;
        }
    }
    UserData* user = Record();
    if (user) sample(*user, engine::Time::time);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    app.Quit();

    {
        std::ofstream csv(out / "pacing.csv");
        csv << "seconds,minutes,stage,best_stage,level,coins,deaths,power_lv,hp_lv,recovery_lv\n";
        for (const auto& s : samples)
            csv << fmt::format("{:.0f},{:.1f},{},{},{},{},{},{},{},{}\n", s.seconds, s.seconds / 60, s.stage,
                               s.maxStage, s.level, s.coins, s.deaths, s.powerLv, s.hpLv, s.recoveryLv);
    }
    const std::string title =
        fmt::format("Brannoch pacing: new player, cheapest upgrade first, {:g} h of game time (seed {})", hours, seed);
    const bool plotted = WritePacingPlot(samples, out / "pacing.png", title);

    fmt::print("played {:.0f} s of game time in {:.1f} s ({:.0f} game s per wall s)\n", samples.empty() ? 0.0 : samples.back().seconds,
               wall, wall > 0 ? (samples.empty() ? 0.0 : samples.back().seconds) / wall : 0.0);
    if (!samples.empty()) {
        const auto& last = samples.back();
        fmt::print("end: stage {}, best stage {}, level {}, coins {}, deaths {}, upgrades {} (attack {}, HP {}, recovery {}), "
                   "battle-pass claims {}, items worn {}\n",
                   last.stage, last.maxStage, last.level, last.coins, last.deaths, player.counts().upgrades, last.powerLv,
                   last.hpLv, last.recoveryLv, player.counts().battlePassClaims, player.counts().itemsWorn);
    }
    for (const auto& [key, t] : milestones) fmt::print("{:>14}: {:6.1f} min\n", key, t / 60.0);
    fmt::print("wrote {} and {}\n", (out / "pacing.csv").string(), plotted ? (out / "pacing.png").string() : "no plot");

    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return 0;
}
