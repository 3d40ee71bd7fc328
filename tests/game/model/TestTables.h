/*
 * Builds one consistent set of JSON tables in memory and writes it to a test folder. Monster and
 * Item assemble the rows that repeat, Files joins them with literal text into a map from file name
 * to content, and WriteAll writes that map out. Tables refer to each other by number: recipes and
 * the battle pass name items of EquipBaseData.json, and an item's ability needs a base value of
 * its type. Tests find the place to edit by exact text, so spacing and row order matter too.
 */
#pragma once

// A small, valid set of designer tables as the files the game ships, for tests that load or break them.

#include "tests/game/TestFolder.h"

#include <map>
#include <string>

namespace TestTables {

// bgs is pasted as it is between the brackets, so "0, 1" becomes [0, 1]. templ is quoted but not
// escaped, so it must hold no quote or backslash.
inline std::string Monster(int id, const std::string& bgs, int minNumStage, const std::string& templ) {
    return "{\"id\": " + std::to_string(id) +
           ", \"basePower\": 5, \"baseHp\": 20, \"baseRecovery\": 0, \"moveSpeed\": 1.5, \"attackSpeed\": 1,"
           " \"coin\": 3, \"_materialInfos\": [{\"type\": 0, \"dropType\": 0}], \"stageBgTypes\": [" +
           bgs + "], \"minNumStage\": " + std::to_string(minNumStage) + ", \"template\": \"" + templ + "\"}";
}

// The loader wants five grades, which the default supplies; abilities is a ready-made list of JSON
// objects.
inline std::string Item(int id, int type, const std::string& abilities, const std::string& grades = "1, 1.5, 2, 3, 5") {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"Item " + std::to_string(id) +
           "\", \"type\": " + std::to_string(type) + ", \"abilityInfoList\": [" + abilities +
           "], \"multipleByGrade\": [" + grades + "], \"img\": \"icons/item\"}";
}

/// File name -> text of every table.
inline std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> f;
    // The HeroOfZeros case replaces the run from basePower to attackSpeed, including the line
    // break and the twelve spaces after it, so re-indenting this text breaks that test.
    f["HunterBaseData.json"] =
        R"({"hunterInfos": [{"id": 1, "basePower": 10, "baseHp": 100, "baseRecovery": 2, "moveSpeed": 2.5,
            "attackSpeed": 1.25, "criticalMultiple": 0.5, "criticalPercent": 10, "baseMana": 100}]})";
    // Each template named here must be known to the options a test loads with. The empty dungeon
    // lists A and B and the repeated background 1 of monster 3 load without a warning.
    f["MonsterBaseData.json"] = "{\"monsterInfos\": [" + Monster(1, "0, 1", 4, "MonsterA_1") + ", " +
                                Monster(2, "0", 5, "MonsterA_2") + ", " + Monster(3, "1, 1", 0, "MonsterB_1") +
                                "], \"bossInfos\": [" + Monster(100, "0", 0, "Boss_1") +
                                "], \"dungeonAllMonsterInfos\": [" + Monster(200, "0", 0, "MonsterA_1") +
                                "], \"dungeonAMonsterInfos\": [], \"dungeonBMonsterInfos\": []"
                                ", \"dungeonSkillBossInfos\": [" + Monster(300, "0", 0, "Boss_1") +
                                "], \"dungeonRuneBossInfos\": [" + Monster(301, "0", 0, "Boss_1") +
                                "], \"dungeonCoinBossInfos\": [" + Monster(302, "0", 0, "Boss_1") +
                                "], \"dungeonAllHpAdd\": 10, \"dungeonAllPowerAdd\": 2, \"dungeonSkillHpAdd\": 50,"
                                " \"dungeonSkillPowerAdd\": 5, \"dungeonRuneHpAdd\": 0, \"dungeonRunePowerAdd\": 0,"
                                " \"dungeonAllHpAddPerHeroPower\": 0, \"dungeonAllPowerAddPerHeroHp\": 0,"
                                " \"dungeonAllPowerAddPerHeroRecovery\": 0}";
    const std::string power = R"({"type": 1, "affectedByLevel": true})";
    const std::string hp = R"({"type": 7, "affectedByLevel": false})";
    // Item types 1 to 5 follow the order of the lists. Swords use abilities 1 and 7 and so need
    // both base values. The additions by level may be empty or repeat a type, as the swords do
    // with type 1.
    f["EquipBaseData.json"] =
        "{\"swordEquipInfos\": [" + Item(1, 1, power) + ", " + Item(2, 1, power + ", " + hp) +
        "], \"shieldEquipInfos\": [" + Item(1, 2, hp) + "], \"helmetEquipInfos\": [" + Item(1, 3, hp) +
        "], \"armorEquipInfos\": [" + Item(1, 4, hp) + "], \"ringEquipInfos\": [" + Item(1, 5, power) +
        R"(], "swordBaseValue": [{"type": 1, "value": 10}, {"type": 7, "value": 40}],
            "shieldBaseValue": [{"type": 7, "value": 50}], "helmetBaseValue": [{"type": 7, "value": 30}],
            "armorBaseValue": [{"type": 7, "value": 60}], "ringBaseValue": [{"type": 1, "value": 4}],
            "swordAddValueByLevel": [{"type": 1, "value": 2}, {"type": 1, "value": 0.5}, {"type": 7, "value": 9}],
            "shieldAddValueByLevel": [], "helmetAddValueByLevel": [], "armorAddValueByLevel": [],
            "ringAddValueByLevel": [{"type": 1, "value": 1}]})";
    // TYPE stands where a number belongs, so this is not valid JSON until recipeOf fills it in.
    // Result id 1 exists in all five item lists, so one text serves each kind.
    const std::string recipe = R"({"name": "R", "unlockEquipId": 1, "materialInfos": [{"type": 0, "amount": 3}],
        "materialEquipInfos": [{"id": 0, "type": 0, "amount": 0}], "resultEquipInfo": {"id": 1, "type": TYPE, "amount": 1}})";
    auto recipeOf = [&](int type) {
        std::string r = recipe;
        r.replace(r.find("TYPE"), 4, std::to_string(type));
        return r;
    };
    f["RecipeBaseData.json"] = "{\"swordRecipeInfos\": [" + recipeOf(1) + "], \"shieldRecipeInfos\": [" +
                               recipeOf(2) + "], \"helmetRecipeInfos\": [" + recipeOf(3) +
                               "], \"armorRecipeInfos\": [" + recipeOf(4) + "], \"ringRecipeInfos\": [" +
                               recipeOf(5) + "]}";
    f["SkillBaseData.json"] =
        R"({"skillInfos": [{"id": 11, "type": 1, "name": "Cutting Soul", "desc": "d", "damagePercent": 1.5,
            "damageUpgradePercent": 0.25, "mana": 20, "targetType": 0, "conditionType": 0, "conditionValue": 0,
            "buffType": 0, "buffValue": 0, "iconImage": "icons/skill_01"},
           {"id": 12, "type": 2, "name": "Soul Blade", "desc": "d", "damagePercent": 2,
            "damageUpgradePercent": 0.5, "mana": 30, "targetType": 3, "conditionType": 1, "conditionValue": 30,
            "buffType": 1, "buffValue": 0, "iconImage": "icons/skill_02"}],
           "skillLevelManaData": {"amount": [10, 20, 30]}})";
    // Makes eight rows, types 0 to 7; the last has the name M7, the image icons/m7 and the desc
    // D7. Without type 7 the load fails.
    std::string materials = "{\"materialInfos\": [";
    for (int t = 0; t < 8; ++t) {
        if (t > 0) materials += ", ";
        materials += "{\"name\": \"M" + std::to_string(t) + "\", \"type\": " + std::to_string(t) +
                     ", \"img\": \"icons/m" + std::to_string(t) + "\", \"desc\": \"D" + std::to_string(t) + "\"}";
    }
    f["MaterialBaseData.json"] = materials + "]}";
    f["DungeonData.json"] =
        R"({"dungeonInfos": [{"img": "dungeons/all", "type": 0, "isRvPossible": true, "coolTime": 600, "unlockLevel": 5},
            {"img": "dungeons/skill", "type": 1, "isRvPossible": false, "coolTime": 1200, "unlockLevel": 10}]})";
    f["AuraBaseData.json"] =
        R"({"rebirthLvUpPoint": [100, 200, 300],
            "auraInfos": [{"id": 1, "name": "Ember", "unlockLv": 1, "img": "auras/1", "fxTemplate": "fx/aura_1"}]})";
    // The second row pays with sword 2, which must exist in EquipBaseData.json. The first has
    // rewardType 0, and its equipId 0, which names no item, is accepted.
    f["BattlePassData.json"] =
        R"({"battlePassInfos": [{"killCount": 50, "rewardType": 0, "coinAmount": 500, "equipType": 0, "equipId": 0, "equipGrade": 0},
            {"killCount": 80, "rewardType": 1, "coinAmount": 0, "equipType": 1, "equipId": 2, "equipGrade": 1}]})";
    f["StageRelatedData.json"] =
        R"({"maxActiveMonsterOnStage": 6, "maxTotalMonsterOnStage": 40, "additionalPowerValueMonster": 2,
            "additionalHpValueMonster": 8, "additionalMoveSpeedValueMonster": 0.01, "additionalCoinValueMonster": 1,
            "additionalPowerValueBoss": 10, "additionalHpValueBoss": 80, "additionalCoinValueBoss": 20})";
    // Kind 0 has two rows, so a test can tell that the first wins; kind 2 has none and gives the
    // empty answer.
    f["StageBgData.json"] =
        R"({"normalStageBgInfos": [{"stageBgType": 0, "sprite": "bg/a"}, {"stageBgType": 0, "sprite": "bg/a2"},
            {"stageBgType": 1, "sprite": "bg/b"}],
            "dungeonStageBgInfos": [{"stageBgType": 3, "sprite": "bg/coin"}]})";
    return f;
}

// Has to run before a test edits a file, as it writes the valid text of each table again.
inline void WriteAll(const TestFolder& folder) {
    for (const auto& [file, text] : Files()) folder.Write(file, text);
}

}  // namespace TestTables
