/*
 * Fills the game's designer tables from one folder of JSON files. ReadTables passes each file name
 * to LoadDataTable, which takes the text from ReadDataFile, parses it and returns a filled table;
 * a file that fails throws.
 */
#include "game/model/GameDataLoader.h"

#include "game/model/ModelJson.h"

#include "engine/io/AtomicFile.h"

// Every JSON template the nine tables need compiles here, apart from the checks that change more often.

namespace ModelJson {

std::string ReadDataFile(const std::filesystem::path& dir, const std::string& file) {
    const auto path = dir / file;
    std::error_code ec;
    // The error_code overload gives false for a failed lookup instead of throwing
    // filesystem_error, so a folder or an unreachable path also ends as DataLoadError.
    if (!std::filesystem::is_regular_file(path, ec)) throw DataLoadError(fmt::format("{}: file missing", file));
    auto text = engine::io::ReadFile(path);
    if (!text) throw DataLoadError(fmt::format("{}: file unreadable", file));
    return std::move(*text);
}

}  // namespace ModelJson

// Tables are assigned one at a time: if the fourth file throws, the first three are already
// replaced and the rest untouched.
void GameDataLoader::ReadTables(const std::filesystem::path& dataDir, GameBaseData& data) {
    using ModelJson::LoadDataTable;
    data.hunterBaseData = LoadDataTable<HunterBaseData>(dataDir, "HunterBaseData.json");
    data.monsterBaseData = LoadDataTable<MonsterBaseData>(dataDir, "MonsterBaseData.json");
    data.equipBaseData = LoadDataTable<EquipBaseData>(dataDir, "EquipBaseData.json");
    data.recipeBaseData = LoadDataTable<RecipeBaseData>(dataDir, "RecipeBaseData.json");
    data.skillBaseData = LoadDataTable<SkillBaseData>(dataDir, "SkillBaseData.json");
    data.materialBaseData = LoadDataTable<MaterialBaseData>(dataDir, "MaterialBaseData.json");
    data.dungeonData = LoadDataTable<DungeonData>(dataDir, "DungeonData.json");
    data.auraBaseData = LoadDataTable<AuraBaseData>(dataDir, "AuraBaseData.json");
    data.battlePassData = LoadDataTable<BattlePassData>(dataDir, "BattlePassData.json");
}
