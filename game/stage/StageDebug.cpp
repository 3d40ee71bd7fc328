// The debug panel's operations (shown with --debug).
#include "game/stage/StageController.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "game/player/UserData.h"
#include "game/services/AppEventManager.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {
// Lets a tester jump to a stage, add coins, save the player record or trigger a level-up by hand.
// The two operations with an input field share one strict integer parser and act only on a value
// it accepts. The field is cleared only after that, so rejected text stays there to be corrected.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down partly numeric text: "12a" parses as 12 but stops before the "a". A
    // number too large for int sets ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void StageController::ClickTempLevelButton() {
    engine::ui::InputField* field = tempLevelInputField.get();
    if (field == nullptr) return;
    const std::optional<int> value = ParseInt(field->text());
    // Only stages the game plays: from 1 to the last one.
    if (!value || *value < 1 || *value > UserData::MaxStageNum) return;
    SetStage(*value);
    field->SetText("");
}

void StageController::ClickTempCoinButton() {
    engine::ui::InputField* field = tempCoinInputField.get();
    if (field == nullptr) return;
    const std::optional<int> value = ParseInt(field->text());
    if (!value) return;
    AddCoin(*value);
    field->SetText("");
}

void StageController::TempSaveData() {
    engine::Log::Error("Save");
    User().SaveDataToTextFile();
}

void StageController::Test() {
    // A real level: what a level brings (unlocks, the coin bonus's sum) follows, and the effect with it.
    User().IncreaseLevel();
    AppEventManager::AppEvent_PLAYER_LEVEL(User().GetLevel());
    SetXpBar();
    UserLevelUp();
}
