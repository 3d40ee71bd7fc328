// The balance report: plays a new player headless for N hours of play with scripted players (stat upgrades,
// battle pass, dungeons, rebirth, ...), in sessions with time away between them (the app quits and starts again
// on its save, the calendar moves on), and writes the stage, level, coins, deaths, coins by source and the
// hero's totals over time as CSV and as a plotted PNG, with the pacing goals checked on the console.
//
//   brannoch_balance --hours 2.5 --out report/ [--seed 1] [--sample 30] [--sessions 12,20,30 --away 45,180]

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/UtcClock.h"
#include "engine/net/Reachability.h"
#include "engine/platform/App.h"
#include "game/characters/Hunter.h"
#include "game/characters/Monster.h"
#include "game/framework/core/BuildSettings.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/menus/upgrade/UITabUpgrade.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SdkRegistry.h"
#include "game/stage/StageController.h"
#include "tools/balance_report/CoinRate.h"
#include "tools/balance_report/DeckFiller.h"
#include "tools/balance_report/CraftingPlayer.h"
#include "tools/balance_report/DungeonPlayer.h"
#include "tools/balance_report/PacingPlot.h"
#include "tools/balance_report/ProgressTracker.h"
#include "tools/balance_report/RebirthPlayer.h"
#include "tools/balance_report/ScriptedPlayer.h"
#include "tools/balance_report/SessionPlan.h"
#include "tools/balance_report/SessionPlayer.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Hero deaths: every time the stage's hero goes down.
class DeathCounter {
public:
    // Called every frame, but counts only the change from standing to fallen: a hero who lies down
    // for 90 frames is one death. A missing stage or hero reads as not dead, which also readies
    // the counter for the next fall.
    void Observe(int stageNum) {
        StageController* stage = StageController::Instance();
        const bool dead = stage && stage->hunter && stage->hunter->Status() == EnumStatus::die;
        if (dead && !_dead) {
            ++_deaths;
            ++_byStage[stageNum];
            _at.push_back(_now);
        }
        _dead = dead;
    }
    int deaths() const { return _deaths; }
    /// Deaths before `seconds` of play.
    int DeathsBefore(double seconds) const {
        // Strictly before: a death at exactly 600 s is not among those of the first ten minutes.
        int n = 0;
        for (double at : _at)
            if (at < seconds) ++n;
        return n;
    }
    // Sets the time that Observe files a death under, so it has to be called before Observe in the
    // same frame.
    void Stamp(double seconds) { _now = seconds; }
    const std::map<int, int>& byStage() const { return _byStage; }

private:
    // Whether the hero was down at the last Observe.
    bool _dead = false;
    int _deaths = 0;
    double _now = 0;
    std::vector<double> _at;
    std::map<int, int> _byStage;
};

/// Each boss stage: when the player first stood on it, how often he fell there, and when he passed it.
struct BossRecord {
    // Both times are seconds of play; negative means it has not happened yet, and the main loop
    // sets each of them once.
    double firstArrival = -1;
    double cleared = -1;
    // At the first arrival: the hero's totals and the boss's.
    float heroHp = 0, heroRecovery = 0, heroPower = 0, bossHp = 0, bossPower = 0;
};

/// The pacing's milestones: "past stage N" means the stage number has once been above N.
struct Mark {
    const char* label;
    // The lowest stage number that counts, so "past stage 10" needs 11 while "stage 5" needs 5.
    int reached;
};
// The order matters: `milestones` runs parallel to this list, and the goals read index 1 as stage
// 5 and index 2 as past stage 10. A new mark belongs at the end unless those indices change with
// it.
const std::vector<Mark> Marks{{"stage 2", 2},        {"stage 5", 5},        {"past stage 10", 11}, {"past stage 20", 21},
                              {"past stage 30", 31}, {"stage 45", 45},      {"past stage 100", 101}};

// The player record of the running session, or null while there is no DataManager. It is fetched
// again each frame because every session builds the app anew.
UserData* Record() {
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

/// The pacing goals we tune for, measured: one line each, met or missed.
std::string PacingGoals(double pastStage10, const ProgressTracker& progress, double played) {
    // A negative time is how the trackers say "never", so the tests below must rule it out before
    // they compare with an upper limit.
    auto minutes = [](double s) { return s < 0 ? std::string("never") : fmt::format("{:.1f} min", s / 60); };
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    const double rebirth = progress.FirstRebirth(), all = progress.AllUsedAt();
    const ProgressTracker::Stretch longest = progress.Longest(played);
    std::string out = "pacing goals:\n";
    out += fmt::format("  stage 10 passed within 12 min: {} ({})\n", minutes(pastStage10),
                       verdict(pastStage10 >= 0 && pastStage10 <= 12 * 60));
    // The lower limit of 3600 s also turns away the -1 of a rebirth that never came. One at 75 min
    // (4500 s) meets the goal; one at 50 min is too early and misses it.
    out += fmt::format("  first rebirth within 60-90 min: {} ({})\n", minutes(rebirth),
                       verdict(rebirth >= 60 * 60 && rebirth <= 90 * 60));
    std::string missing;
    // Names the systems used too late as well as those never used: a first use at 130 min (7800 s)
    // is over the 7200 s allowed. The time printed is the last first use, or "never" if one system
    // is still unused.
    for (const std::string& system : ProgressTracker::Systems())
        if (progress.FirstUse(system) < 0 || progress.FirstUse(system) > 120 * 60) missing += " " + system;
    out += fmt::format("  every system used within 2 h: {} ({}{})\n", minutes(all), verdict(missing.empty()),
                       missing.empty() ? "" : ";" + missing + " not");
    // The verdict goes by minutes on the stages, not by the distance from start to end. A stretch
    // from minute 40 to 60 with 8 minutes in dungeon runs counts as 12 and meets the goal.
    out += fmt::format("  no stretch over 15 min without a new stage, level, item or skill level: longest {:.1f} min, "
                       "from {:.1f} to {:.1f} min ({})\n",
                       longest.Minutes(), longest.from / 60, longest.to / 60, verdict(longest.Minutes() <= 15));
    return out;
}

/// The goals of a player's first minutes, for the player kind that was played.
std::string NewPlayerGoals(const std::string& who, const std::vector<double>& milestones, const DeathCounter& deaths,
                           const std::map<int, BossRecord>& bosses) {
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    auto minutes = [](double s) { return s < 0 ? std::string("never") : fmt::format("{:.1f} min", s / 60); };
    std::string out;
    if (who == "left-alone") {
        const double at = milestones[1];  // stage 5
        // Both halves must hold: stage 5 reached at 9 min with 4 deaths in the first ten is still
        // a miss.
        const int inTen = deaths.DeathsBefore(10 * 60);
        out += fmt::format("  left alone, stage 5 within 10 min dying at most 3 times in them: {}, {} deaths ({})\n",
                           minutes(at), inTen, verdict(at >= 0 && at <= 10 * 60 && inTen <= 3));
    }
    if (who == "follows-hints")
        out += fmt::format("  following the hints, stage 10 passed within 8 min: {} ({})\n", minutes(milestones[2]),
                           verdict(milestones[2] >= 0 && milestones[2] <= 8 * 60));
    if (who == "scripted") {
        // Looked up with find because the map is const and has no entry for a stage without
        // deaths; no entry means 0.
        const auto it = deaths.byStage().find(10);
        const int atDragon = it == deaths.byStage().end() ? 0 : it->second;
        const auto first = bosses.find(10);
        // Deaths in the wanted range are not enough; the boss of stage 10 must also have been
        // passed, so a player who fell once and never got by misses the goal.
        const bool passed = first != bosses.end() && first->second.cleared >= 0;
        out += fmt::format("  the first dragon a lesson, 1-2 deaths there: {} ({})\n", atDragon,
                           verdict(passed && atDragon >= 1 && atDragon <= 2));
    }
    return out;
}

}  // namespace

// Reads the options, plays session after session until the hours are used up, then writes the
// files and prints the summary. It returns 2 for unreadable session lists, 1 when a session cannot
// start or play or the data folder cannot be kept, and 0 otherwise; missed goals and a missing
// plot do not change the result.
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
    bool noCrafting = false;
    std::string sessionsText, awayText;
    // These two are made before the options, because some options write straight into their
    // fields; an option not given leaves the field's own default.
    RebirthPlayer rebirthPlayer;
    DungeonPlayer dungeonPlayer;
    cli.add_option("--hours", hours, "Game time to play")->check(CLI::PositiveNumber);
    cli.add_option("--sample", sampleSeconds, "Seconds of game time between CSV lines")->check(CLI::PositiveNumber);
    cli.add_option("--step", step, "Seconds per frame")->check(CLI::Range(0.005, 0.1));
    cli.add_option("--seed", seed, "Seed of the game's random draws");
    cli.add_option("--out", out, "Folder for pacing.csv and pacing.png");
    cli.add_option("--asset-dir", assetDir, "Assets folder")->check(CLI::ExistingDirectory);
    fs::path keepData;
    cli.add_option("--keep-data", keepData, "Copy the player's data folder here at the end (a later player's save)");
    cli.add_flag("--quiet", quiet, "Only the summary on the console (the game's log is off)");
    cli.add_flag("--no-dungeon-adverts", noDungeonAdverts, "Enter dungeons only when a cool-down is over");
    cli.add_flag("--no-crafting", noCrafting, "Craft, auto-equip and discard nothing (the upgrades-only player)");
    std::string who = "scripted";
    cli.add_option("--player", who,
                   "scripted: everything as soon as it can; follows-hints: only what the game points at (the upgrade "
                   "the Upgrade tab's hand shows, as it lights; battle-pass claims), no adverts; left-alone: touches "
                   "nothing")
        ->check(CLI::IsMember({"scripted", "follows-hints", "left-alone"}));
    cli.add_option("--sessions", sessionsText, "Minutes of play of each session, e.g. 12,20,30 (the last repeats)");
    cli.add_option("--away", awayText, "Minutes away after each session, e.g. 45,180 (the last repeats)");
    cli.add_option("--advert-stall", dungeonPlayer.advertStallMinutes,
                   "Take dungeon advert re-entries once no stage is further for this many minutes on the stages");
    cli.add_option("--rebirth-stall", rebirthPlayer.stallMinutes, "Rebirth when the run has not gone further for this many minutes");
    cli.add_option("--rebirth-at", rebirthPlayer.atStage, "Rebirth at the latest on reaching this stage");
    // The macro returns from main by itself on a bad option or on --help, so nothing below has run
    // or touched the disk by then.
    CLI11_PARSE(cli, argc, argv);
    SessionPlan plan;
    try {
        plan = SessionPlan::Parse(sessionsText, awayText);
    } catch (const std::invalid_argument& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 2;
    }

    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Seeded once for the whole report and not per session, so later sessions do not replay the
    // draws of the first from here.
    engine::Random::InitState(seed);
    // Off the console for good: the framework's loggers switch the log itself back on as they are made.
    if (quiet) engine::Log::SetConsole(false);
    if (quiet) engine::Log::SetEnabled(false);

    // A new player in a folder of its own; nothing of a real player's is touched.
    const fs::path dataDir = fs::temp_directory_path() / fmt::format("brannoch_balance_{}", ::getpid());
    // The folder is named after the process id, so reports running side by side do not share a
    // save. An id can come round again, hence the clearing: a leftover save would make the player
    // anything but new.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    fs::create_directories(out);

    engine::AppOptions options;
    options.headless = true;
    // Fixed game time per frame, whatever the frame costs in real time; this lets hours of play
    // pass in far less.
    options.headlessStep = step;
    options.dataDir = dataDir;
    options.cacheDir = dataDir / "cache";
    // Beside a build, the build tree's asset link (two folders up from this program).
    if (assetDir.empty()) {
        // With the error code, a link that cannot be read leaves the folder unset instead of
        // throwing.
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        // The first parent_path drops the program's name, the other two climb two folders:
        // /b/tools/report/prog looks for /b/assets.
        if (!ec && fs::exists(exe.parent_path().parent_path().parent_path() / "assets"))
            assetDir = exe.parent_path().parent_path().parent_path() / "assets";
    }
    // Still empty here means neither the option nor the link gave a folder, and the app's own
    // default stays in force.
    if (!assetDir.empty()) options.assetDir = assetDir;
    if (!assetDir.empty() && fs::exists(assetDir.parent_path() / "art")) engine::Paths::SetArtPath(assetDir.parent_path() / "art");
    // The players and observers live outside the session loop, so their counts, clocks and pending
    // actions carry over while the app itself is torn down and built again.
    ScriptedPlayer player;
    if (who == "follows-hints")
        player.BuyBy([](const UserData& user) {
            // The row the Upgrade tab's hand points at.
            const UITabUpgrade* tab = engine::FindObjectOfType<UITabUpgrade>(true);
            // Without the tab, or when it advises nothing, the choice falls back to the cheapest
            // stat, so a pick is always returned.
            const std::optional<UpgradePurchase::Stat> advised = tab ? tab->Advised() : std::nullopt;
            return advised ? *advised : UpgradePurchase::Cheapest(user);
        });
    CraftingPlayer craftingPlayer;
    dungeonPlayer.takeAdverts = !noDungeonAdverts;
    DeckFiller deckFiller;
    DeathCounter deaths;
    ProgressTracker progress;
    CoinRate coinRate;
    SessionPlayer sessionPlayer;
    std::vector<PacingSample> samples;
    std::vector<double> milestones(Marks.size(), -1.0);  // first time past each mark, seconds
    std::map<int, BossRecord> bosses;
    std::vector<double> sessionStarts;
    // The limit is on time played; the time away between sessions is not part of it.
    const double endSeconds = hours * 3600.0;
    // `played` is the play time of the finished sessions. The other two are due times on the same
    // clock and are not reset per session, so the rhythm runs on across a restart.
    double played = 0.0, nextAct = 1.0, nextSample = 0.0;
    const auto wallStart = std::chrono::steady_clock::now();
    // The calendar only moves with play and with the time away, so offline time is what the plan says.
    engine::UtcClock::SetFixedUnixSeconds(1'767'225'600);  // 2026-01-01 00:00 UTC

    auto sample = [&](const UserData& user, double t) {
        const MyStatisticsInfo& stats = user.myStatisticsInfo;
        // The braces fill the first nine fields of PacingSample by position. Reordering those
        // fields means reordering this list; the rest are set by name below.
        PacingSample s{t, user.StageNum(), user.StageNumMax(), user.GetLevel(), user.GetCoin(), deaths.deaths(),
                       user.powerLv, user.hpLv, user.recoveryLv};
        s.totalPower = user.TotalPower();
        s.totalHp = user.TotalHp();
        s.totalRecovery = user.TotalRecovery();
        s.rebirthLv = user.rebirthLv;
        StageController* stage = StageController::Instance();
        s.inDungeon = stage && stage->InDungeonRun();
        s.coinByKill = static_cast<double>(stats.coinByKill);
        s.coinByDungeon = static_cast<double>(stats.coinByDungeon);
        s.coinByCoinBonus = static_cast<double>(stats.coinByCoinBonus);
        s.coinByOfflineReward = static_cast<double>(stats.coinByOfflineReward);
        s.coinByBattlePass = static_cast<double>(stats.coinByBattlePass);
        s.coinByOther = static_cast<double>(stats.coinByOther);
        samples.push_back(s);
    };

    // Each pass is one run of the app on the same data folder: start, play, quit with a save, then
    // time away. `played` must grow on each pass or the loop would not end.
    for (std::size_t session = 0; played < endSeconds; ++session) {
        // What a new process starts without: the settings as read from the file, SDKs not yet initialised.
        engine::Prefs::Reload();
        SdkRegistry::SetAnalytics(nullptr);
        SdkRegistry::SetAttribution(nullptr);
        // Local to the pass, so it is destroyed before the next session makes its own, which then
        // reads the save the last one left.
        engine::App app(options);
        if (!app.Init()) return 1;
        if (quiet) engine::Log::SetEnabled(false);
        TrellFramework::BuildSettings::Load();
        // The report never talks to a server.
        engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOffline);
        RegisterGameScenes();
        app.runtime().LoadSceneNow(options.scene);
        sessionStarts.push_back(played);
        // Read after the scene is loaded and subtracted below, so the session's time starts from
        // zero whatever the engine's clock shows.
        const double sessionStart = engine::Time::time;
        // The last session is cut to fit: with --hours 1 and the default plan, the third would run
        // from minute 32 to 62 and stops at 60.
        const double sessionEnd = std::min(endSeconds, played + plan.PlaySeconds(session));
        double t = played;
        // A session also ends early when Step returns false; the time reached until then still
        // counts.
        while (t < sessionEnd && app.Step()) {
            t = played + (engine::Time::time - sessionStart);
            UserData* user = Record();
            // Frames without a usable record are played but not counted, and nobody acts in them;
            // the clock `t` has already moved.
            if (!user || user->StageNum() <= 0) continue;
            // The deaths are watched every frame, not in the once-a-second block, so a fall that
            // is over within a second is still seen.
            deaths.Stamp(t);
            deaths.Observe(user->StageNum());
            const int stageNow = user->StageNum();
            // Every tenth stage is a boss stage. The lookup itself makes the record, with both
            // times at -1, and the test repeats each frame until an arrival is noted.
            if (stageNow % 10 == 0 && bosses[stageNow].firstArrival < 0) {
                StageController* stage = StageController::Instance();
                // The arrival waits until the boss is there with its health set; before that the
                // totals copied here would be missing or zero.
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
            // Goes by the best stage: the boss of stage 10 counts as passed once that is 11 or
            // more. The time is set once, so later falls or a rebirth do not move it.
            for (auto& [bossStage, record] : bosses)
                if (record.cleared < 0 && user->StageNumMax() > bossStage) record.cleared = t;
            // Several marks can be met in the same frame; each keeps the first time it was met.
            for (std::size_t i = 0; i < Marks.size(); ++i)
                if (milestones[i] < 0 && user->StageNumMax() >= Marks[i].reached) milestones[i] = t;
            if (t >= nextAct) {
                // The fixed calendar gets one second per second of play, whichever player kind is
                // chosen: 12 minutes of play move it by about 720 s.
                engine::UtcClock::Advance(std::chrono::seconds(1));
                if (who == "scripted") {
                    // First in line because it deals with an open advert or a tab left over, which
                    // could stand in the way of the players after it.
                    sessionPlayer.Act(*user, t);
                    player.Act(*user);
                    rebirthPlayer.Act(*user, t);  // before the dungeons: a due rebirth waits for no run
                    dungeonPlayer.Act(*user, t);
                    if (!noCrafting) craftingPlayer.Act(*user, t);
                    deckFiller.Act(*user);
                } else if (who == "follows-hints") {
                    // Only the shopper acts for this kind. For "left-alone" neither branch runs,
                    // so the hero fights on with no hand on the menus.
                    player.Act(*user);
                }
                const StageController* stage = StageController::Instance();
                // After the players, so that what they did this second is dated to this second and
                // not the next.
                progress.Observe(*user, t, stage != nullptr && stage->InDungeonRun());
                coinRate.Observe(*user, t, stage != nullptr && stage->InDungeonRun());
                // Added to the due time and not to `t`, so the rhythm does not drift: a frame at
                // 5.004 s that was due at 5 sets the next for 6. With frames of at most 0.1 s, one
                // act per frame is enough to keep up.
                nextAct += 1.0;
            }
            if (t >= nextSample) {
                sample(*user, t);
                nextSample += sampleSeconds;
            }
        }
        // One more line at the very end of the session, whatever the sampling interval, so the
        // last values before the time away are in the report.
        if (UserData* user = Record()) sample(*user, t);
        // A session that moved no time would be repeated forever, since `played` would stay where
        // it is; the report gives up instead.
        if (t <= played) {
            fmt::print(stderr, "session {} did not play\n", session + 1);
            return 1;
        }
        played = t;
        // Must come before the quit and the next session, so that an endless run under way is
        // booked as cut off and not as a fall.
        dungeonPlayer.SessionEnds();
        app.Quit();  // saves, as closing the app does
        // Whole seconds only, the fraction is dropped. The default plan's first break of 45
        // minutes moves the calendar by 2700 s while `played` stays the same.
        engine::UtcClock::Advance(std::chrono::seconds(static_cast<long long>(plan.AwaySeconds(session))));
    }
    // Real time for all sessions together, their starts and saves included.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    {
        // The surrounding block closes the file, so the lines are on disk before the plot is
        // drawn.
        std::ofstream csv(out / "pacing.csv");
        // The column names and the format string below must keep the same order and number;
        // nothing checks one against the other.
        csv << "seconds,minutes,stage,best_stage,level,coins,deaths,power_lv,hp_lv,recovery_lv,total_power,total_hp,"
               "total_recovery,rebirth_lv,coins_kill,coins_dungeon,coins_coin_bonus,coins_offline,coins_battle_pass,"
               "coins_other,in_dungeon\n";
        for (const auto& s : samples)
            csv << fmt::format("{:.0f},{:.1f},{},{},{},{},{},{},{},{},{:.1f},{:.0f},{:.1f},{},{:.0f},{:.0f},{:.0f},{:.0f},{:.0f},{:.0f},{:d}\n",
                               s.seconds, s.seconds / 60, s.stage, s.maxStage, s.level, s.coins, s.deaths, s.powerLv,
                               s.hpLv, s.recoveryLv, s.totalPower, s.totalHp, s.totalRecovery, s.rebirthLv, s.coinByKill,
                               s.coinByDungeon, s.coinByCoinBonus, s.coinByOfflineReward, s.coinByBattlePass, s.coinByOther,
                               s.inDungeon ? 1 : 0);
    }
    const std::string title =
        fmt::format("Brannoch pacing: a new player, {:g} h of play in {} sessions (seed {})", hours, sessionStarts.size(), seed);
    // A failed plot only changes the closing message to "no plot"; the CSV and the goals are still
    // written.
    const bool plotted = WritePacingPlot(samples, out / "pacing.png", title, sessionStarts);

    // Both guards matter: without samples there is no last line to read, and a wall time of zero
    // would be divided by.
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
        // Stages without a death have no entry, which prints as 0.
        const auto it = deaths.byStage().find(bossStage);
        fmt::print("  {:3d}: {:6.1f} min, {:2d} deaths, {}; hero {:.0f} HP, {:.0f}/s, {:.0f} power; boss {:.0f} HP, {:.0f} power\n",
                   bossStage, record.firstArrival / 60.0, it == deaths.byStage().end() ? 0 : it->second,
                   record.cleared < 0 ? std::string("not passed") : fmt::format("passed at {:.1f} min", record.cleared / 60.0),
                   record.heroHp, record.heroRecovery, record.heroPower, record.bossHp, record.bossPower);
    }
    // What is left once the boss stages, the multiples of ten, are taken out.
    int normalDeaths = 0;
    for (const auto& [stageNum, count] : deaths.byStage())
        if (stageNum % 10 != 0) normalDeaths += count;
    fmt::print("deaths on normal stages: {}\n", normalDeaths);
    fmt::print("{}\n", dungeonPlayer.Summary());
    fmt::print("{}\n", dungeonPlayer.EndlessSummary());
    fmt::print("{}\n", craftingPlayer.Summary());
    fmt::print("skills placed in decks as they unlocked: {}\n", deckFiller.placed());
    fmt::print("sessions: {}\n", plan.Describe());
    const SessionPlayer::Counts& around = sessionPlayer.counts();
    fmt::print("offline rewards claimed {} ({} doubled by an advert), coin bonuses taken {}, automatic skills bought {} times\n",
               around.offlineClaims, around.offlineAdverts, around.coinBonuses, around.autoSkillAdverts);
    for (const auto& [tab, n] : around.closedByTab) fmt::print("  the {} tab was left open and closed {} times\n", tab, n);
    fmt::print("rebirth rule: past stage 30, after {:g} min without going further or on reaching stage {}; rebirths at",
               rebirthPlayer.stallMinutes, rebirthPlayer.atStage);
    for (double at : rebirthPlayer.rebirths()) fmt::print(" {:.1f}", at / 60);
    fmt::print(" min\nsystems first used (minutes of play):\n{}", progress.Table());
    fmt::print("{}", coinRate.Table());
    // Gathered in one string first, so the console and pacing-goals.txt hold the same text.
    std::string goals = PacingGoals(milestones[2], progress, played);
    goals += fmt::format("  a minute of battle pays at least a minute away at every stage played: {}\n",
                         coinRate.BattlePaysAtLeastAway() ? "met" : "MISSED");
    goals += NewPlayerGoals(who, milestones, deaths, bosses);
    fmt::print("{}", goals);
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(out / "pacing-goals.txt") << goals;
    fmt::print("wrote {} and {}\n", (out / "pacing.csv").string(), plotted ? (out / "pacing.png").string() : "no plot");

    std::error_code ec;
    bool kept = true;
    if (!keepData.empty()) {
        // Whatever the target folder held is deleted first, so the copy is this player's save
        // alone and not a mix with an older one.
        fs::remove_all(keepData, ec);
        fs::copy(dataDir, keepData, fs::copy_options::recursive, ec);
        // The copy sets the error code anew, so only its own outcome decides here, not that of the
        // deletion before it.
        kept = !ec;
        if (!kept) fmt::print(stderr, "could not keep the data folder in {}: {}\n", keepData.string(), ec.message());
    }
    // Goes ahead even when the copy failed. An error here is ignored, as `kept` already holds the
    // result.
    fs::remove_all(dataDir, ec);
    return kept ? 0 : 1;
}
