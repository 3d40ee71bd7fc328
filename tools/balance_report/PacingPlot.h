#pragma once

#include <filesystem>
#include <vector>

/// One line of the balance report.
struct PacingSample {
    double seconds = 0;
    int stage = 0;
    int maxStage = 0;
    int level = 0;
    int coins = 0;
    int deaths = 0;
    int powerLv = 0;
    int hpLv = 0;
    int recoveryLv = 0;
    // The hero's totals and the rebirth level.
    float totalPower = 0, totalHp = 0, totalRecovery = 0;
    int rebirthLv = 0;
    // In a dungeon run (or on the way back from one) at the moment of the sample.
    bool inDungeon = false;
    // Coins earned so far, by source (the play statistics).
    double coinByKill = 0, coinByDungeon = 0, coinByCoinBonus = 0, coinByOfflineReward = 0, coinByBattlePass = 0,
           coinByOther = 0;
};

/// Draws the report as stacked charts over time played (stage with the best stage, level, coins, deaths,
/// coins earned by source, the hero's totals) and writes a PNG; `sessionStarts` (seconds of play) are marked
/// where the player came back after time away. False when the picture could not be made or written.
bool WritePacingPlot(const std::vector<PacingSample>& samples, const std::filesystem::path& file, const std::string& title,
                     const std::vector<double>& sessionStarts = {});
