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
#include "game/characters/Hunter.h"
#include "game/characters/Monster.h"
#include "game/framework/core/BuildSettings.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/scenes/GameScenes.h"
#include "game/stage/StageController.h"
#include "tools/balance_report/DungeonPlayer.h"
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

/// Hero deaths: every time the stage's hero goes down.
class DeathCounter {
public:
    void Observe(int stageNum) {
        StageController* stage = StageController::Instance();
        const bool dead = stage && stage->hunter && stage->hunter->Status() == EnumStatus::die;
        if (dead && !_dead) {
            ++_deaths;
            ++_byStage[stageNum];
        }
        _dead = dead;
    }
    int deaths() const { return _deaths; }
    const std::map<int, int>& byStage() const { return _byStage; }

private:
    bool _dead = false;
    int _deaths = 0;
    std::map<int, int> _byStage;
};

/// Each boss stage: when the player first stood on it, how often he fell there, and when he passed it.
struct BossRecord {
    double firstArrival = -1;
    double cleared = -1;
    // At the first arrival: the hero's totals and the boss's.
    float heroHp = 0, heroRecovery = 0, heroPower = 0, bossHp = 0, bossPower = 0;
};

/// The pacing's milestones: "past stage N" means the stage number has once been above N.
struct Mark {
    const char* label;
    int reached;
};
const std::vector<Mark> Marks{{"stage 2", 2},        {"past stage 10", 11}, {"past stage 20", 21},
                              {"past stage 30", 31}, {"stage 45", 45},      {"past stage 100", 101}};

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
    bool noDungeonAdverts = false;
    cli.add_option("--hours", hours, "Game time to play")->check(CLI::PositiveNumber);
    cli.add_option("--sample", sampleSeconds, "Seconds of game time between CSV lines")->check(CLI::PositiveNumber);
    cli.add_option("--step", step, "Seconds per frame")->check(CLI::Range(0.005, 0.1));
    cli.add_option("--seed", seed, "Seed of the game's random draws");
    cli.add_option("--out", out, "Folder for pacing.csv and pacing.png");
    cli.add_option("--asset-dir", assetDir, "Assets folder")->check(CLI::ExistingDirectory);
    cli.add_flag("--quiet", quiet, "Only the summary on the console (the game's log is off)");
    cli.add_flag("--no-dungeon-adverts", noDungeonAdverts, "Enter dungeons only when a cool-down is over");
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
    DungeonPlayer dungeonPlayer;
    dungeonPlayer.takeAdverts = !noDungeonAdverts;
    DeathCounter deaths;
    std::vector<PacingSample> samples;
    std::vector<double> milestones(Marks.size(), -1.0);  // first time past each mark, seconds
    std::map<int, BossRecord> bosses;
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
        deaths.Observe(user->StageNum());
        const int stageNow = user->StageNum();
        if (stageNow % 10 == 0 && bosses[stageNow].firstArrival < 0) {
            StageController* stage = StageController::Instance();
            if (stage && stage->_boss && stage->_boss->_maxHp > 0) {
                BossRecord& record = bosses[stageNow];
                record.firstArrival = t;
                record.heroHp = user->TotalHp();
                record.heroRecovery = user->TotalRecovery();
                record.heroPower = user->TotalPower();
                record.bossHp = stage->_boss->_maxHp;
                record.bossPower = stage->_boss->_power;
            }
        }
        for (auto& [bossStage, record] : bosses)
            if (record.cleared < 0 && user->StageNumMax() > bossStage) record.cleared = t;
        for (std::size_t i = 0; i < Marks.size(); ++i)
            if (milestones[i] < 0 && user->StageNumMax() >= Marks[i].reached) milestones[i] = t;
        if (t >= nextAct) {
            player.Act(*user);
            dungeonPlayer.Act(*user, t);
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
    for (std::size_t i = 0; i < Marks.size(); ++i)
        fmt::print("{:>14}: {}\n", Marks[i].label,
                   milestones[i] < 0 ? std::string("not reached") : fmt::format("{:6.1f} min", milestones[i] / 60.0));
    fmt::print("bosses (stage: first arrival, deaths there, passed):\n");
    for (const auto& [bossStage, record] : bosses) {
        const auto it = deaths.byStage().find(bossStage);
        fmt::print("  {:3d}: {:6.1f} min, {:2d} deaths, {}; hero {:.0f} HP, {:.0f}/s, {:.0f} power; boss {:.0f} HP, {:.0f} power\n",
                   bossStage, record.firstArrival / 60.0, it == deaths.byStage().end() ? 0 : it->second,
                   record.cleared < 0 ? std::string("not passed") : fmt::format("passed at {:.1f} min", record.cleared / 60.0),
                   record.heroHp, record.heroRecovery, record.heroPower, record.bossHp, record.bossPower);
    }
    int normalDeaths = 0;
    for (const auto& [stageNum, count] : deaths.byStage())
        if (stageNum % 10 != 0) normalDeaths += count;
    fmt::print("deaths on normal stages: {}\n", normalDeaths);
    fmt::print("{}\n", dungeonPlayer.Summary());
    fmt::print("wrote {} and {}\n", (out / "pacing.csv").string(), plotted ? (out / "pacing.png").string() : "no plot");

    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return 0;
}
