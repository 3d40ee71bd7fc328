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
};

/// Draws the report as four stacked charts over game time (stage with the best stage, level, coins,
/// deaths) and writes a PNG. False when the picture could not be made or written.
bool WritePacingPlot(const std::vector<PacingSample>& samples, const std::filesystem::path& file, const std::string& title);
