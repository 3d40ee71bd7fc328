#pragma once

#include "game/model/GameBaseData.h"
#include "game/model/GameDataLoadOptions.h"

#include <filesystem>
#include <memory>

/// Loads the nine designer tables from their JSON files (one file per table, named after the table class)
/// and checks them. Anything wrong throws DataLoadError naming the file and the member; lesser faults
/// (unknown members, repeated ids) are logged as warnings.
class GameDataLoader final {
public:
    static std::unique_ptr<GameBaseData> LoadGameBaseData(const std::filesystem::path& dataDir,
                                                          const GameDataLoadOptions& options = {});
    /// The shipped tables: the asset folder's "data".
    static std::filesystem::path DefaultDataDir();

private:
    /// Reads the nine files into `data`, unchecked (GameDataLoaderTables.cpp).
    static void ReadTables(const std::filesystem::path& dataDir, GameBaseData& data);
};
