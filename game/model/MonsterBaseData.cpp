/*
 * Selects monsters and bosses from the loaded tables for stages and dungeons. The pointers handed
 * out aim into this object's own vectors, so growing or destroying those leaves them dangling. A
 * search that finds nothing gives nullptr or an empty list, while a dungeon type without a
 * matching case throws.
 */
#include "game/model/MonsterBaseData.h"

#include <algorithm>
#include <stdexcept>

namespace {

const MonsterInfo* FindById(const std::vector<MonsterInfo>& infos, int id) {
    if (id <= 0) return nullptr;
    for (const MonsterInfo& info : infos)
        if (info.Id() == id) return &info;
    return nullptr;
}

const MonsterInfo* First(const std::vector<MonsterInfo>& infos) { return infos.empty() ? nullptr : &infos.front(); }

}  // namespace

std::vector<const MonsterInfo*> MonsterBaseData::GetAppropriateMonsterInfo(Enum_StageBgType stageBgType,
                                                                           int stageNum) const {
    std::vector<const MonsterInfo*> result;
    for (const MonsterInfo& info : monsterInfos) {
        // The bound is strict: a monster with minimum 10 is skipped at stage 10 and first appears
        // at stage 11.
        if (info.MinNumStage() >= stageNum) continue;
        const auto& bgs = info.StageBgTypes();
        if (std::find(bgs.begin(), bgs.end(), stageBgType) != bgs.end()) result.push_back(&info);
    }
    return result;
}

const MonsterInfo* MonsterBaseData::GetMonsterInfo(int id) const { return FindById(monsterInfos, id); }

const MonsterInfo* MonsterBaseData::GetBossInfo(int id) const { return FindById(bossInfos, id); }

const MonsterInfo* MonsterBaseData::GetBossInfo() const { return First(bossInfos); }

const std::vector<MonsterInfo>& MonsterBaseData::GetAppropriateDungeonMonsterInfo(DungeonType dungeonType) const {
    switch (dungeonType) {
        case DungeonType::CRAFT_ALL: return dungeonAllMonsterInfos;
        case DungeonType::SKILL: return dungeonSkillBossInfos;
        case DungeonType::RUNE: return dungeonRuneBossInfos;
        case DungeonType::COIN: return dungeonCoinBossInfos;
        case DungeonType::CRAFT_ABC: return dungeonAMonsterInfos;
        case DungeonType::CRAFT_DEF: return dungeonBMonsterInfos;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    throw std::out_of_range("dungeonType");
}

const MonsterInfo* MonsterBaseData::GetDungeonBossInfo(DungeonType dungeonType) const {
    switch (dungeonType) {
        case DungeonType::SKILL: return First(dungeonSkillBossInfos);
        case DungeonType::RUNE: return First(dungeonRuneBossInfos);
        case DungeonType::COIN: return First(dungeonCoinBossInfos);
        // The CRAFT types have no case here and so end in the throw; an empty table for SKILL,
        // RUNE or COIN gives nullptr instead.
        default: break;
    }
    throw std::out_of_range("dungeonType");
}
