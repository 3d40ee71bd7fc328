// JSON loading of the two stage tables, kept apart from their plain code because nlohmann is slow to compile.
#include "game/stage/ShakeBoardData.h"
#include "game/stage/StageBgData.h"
#include "game/stage/StageRelatedData.h"

#include "game/model/ModelJson.h"

StageBgData StageBgData::Load(const std::filesystem::path& dataDir) {
    return ModelJson::LoadDataTable<StageBgData>(dataDir, "StageBgData.json");
}

StageRelatedData StageRelatedData::Load(const std::filesystem::path& dataDir) {
    const std::string file = "StageRelatedData.json";
    auto data = ModelJson::LoadDataTable<StageRelatedData>(dataDir, file);
    // With a cap below 1 the spawner would wait for ever and the stage could never be cleared.
    if (data.MaxActiveMonsterOnStage() < 1)
        throw DataLoadError(fmt::format("{}: maxActiveMonsterOnStage: must be 1 or more", file));
    if (data.MaxTotalMonsterOnStage() < 1)
        throw DataLoadError(fmt::format("{}: maxTotalMonsterOnStage: must be 1 or more", file));
    return data;
}

ShakeBoardData ShakeBoardData::Load(const std::filesystem::path& dataDir) {
    return ModelJson::LoadDataTable<ShakeBoardData>(dataDir, "ShakeBoardData.json");
}
