// The debug panel's operations (shown with --debug).
#include "game/stage/StageController.h"

#include "engine/core/Log.h"
#include "game/player/UserData.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void StageController::ClickTempLevelButton() {
    const std::optional<int> value = ParseInt(tempLevelInput);
    if (!value) return;
    // Stage numbers start at 1; anything lower would break the stage loop's arithmetic.
    if (*value < 1) return;
    SetStage(*value);
    tempLevelInput.clear();
}

void StageController::ClickTempCoinButton() {
    const std::optional<int> value = ParseInt(tempCoinInput);
    if (!value) return;
    AddCoin(*value);
    tempCoinInput.clear();
}

void StageController::TempSaveData() {
    engine::Log::Error("Save");
    User().SaveDataToTextFile();
}

void StageController::Test() { UserLevelUp(); }
