#pragma once

#include "game/model/AuraBaseData.h"
#include "game/model/BattlePassData.h"
#include "game/model/DungeonData.h"
#include "game/model/EquipBaseData.h"
#include "game/model/HunterBaseData.h"
#include "game/model/MaterialBaseData.h"
#include "game/model/MonsterBaseData.h"
#include "game/model/RecipeBaseData.h"
#include "game/model/SkillBaseData.h"

#include <memory>

/// The nine designer tables, loaded once at start-up (GameDataLoader) and read through Instance() for the
/// rest of the run. The game never changes them.
class GameBaseData {
public:
    HunterBaseData hunterBaseData;
    MonsterBaseData monsterBaseData;
    EquipBaseData equipBaseData;
    RecipeBaseData recipeBaseData;
    SkillBaseData skillBaseData;
    MaterialBaseData materialBaseData;
    DungeonData dungeonData;
    AuraBaseData auraBaseData;
    BattlePassData battlePassData;

    /// The id of the skill table's entry of that type, or -1.
    int GetMySkillIdByType(Enum_SkillType type) const;
    /// The skill table's entry of that type, or nullptr.
    const SkillInfo* GetSkillInfo(Enum_SkillType type) const;

    /// The loaded tables. Before SetInstance this is an empty set of tables, so lookups give their
    /// neutral answers instead of crashing.
    static const GameBaseData& Instance();
    static bool HasInstance();
    /// Installs the tables for the run (start-up; tests install their own). nullptr removes them.
    static void SetInstance(std::unique_ptr<GameBaseData> data);
};
