/*
 * Picks the language at start-up, stores the player's choice and lists what can be chosen, all
 * measured against the text tables the game has.
 */
#include "game/services/LanguageSetting.h"

#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/text/TextTable.h"
#include "engine/text/Texts.h"

#include <algorithm>

namespace {

bool Known(const std::string& code) {
    const std::vector<std::string> codes = engine::text::Texts::Available();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// A stored code without a table, say "xx", gives way to the device's language, then to the
// fallback. Nothing is stored here, so a player who never chose keeps following the device.
void LanguageSetting::Apply() {
    std::string code = engine::Prefs::GetString(PrefsKey);
    if (code.empty() || !Known(code)) code = engine::platform::SystemLanguage::Code();
    if (code.empty() || !Known(code) || !engine::text::Texts::SetLanguage(code))
        engine::text::Texts::SetLanguage(engine::text::Texts::kFallbackLanguage);
}

bool LanguageSetting::Choose(std::string_view code) {
    // Tried first, so a code that cannot be loaded is not stored.
    if (!engine::text::Texts::SetLanguage(code)) return false;
    engine::Prefs::SetString(PrefsKey, code);
    engine::Prefs::Save();
    return true;
}

std::vector<LanguageSetting::Choice> LanguageSetting::Choices() {
    std::vector<Choice> choices;
    for (const std::string& code : engine::text::Texts::Available()) {
        const auto table = engine::text::TextTable::Load(engine::Paths::AssetPath() / "text" / (code + ".json"));
        // A table that does not load is left out; one without a name shows its code.
        if (!table) continue;
        const std::string* name = table->Find("language.name");
        choices.push_back({code, name ? *name : code});
    }
    return choices;
}
