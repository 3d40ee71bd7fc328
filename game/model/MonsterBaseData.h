#pragma once

#include "game/model/DungeonType.h"
#include "game/model/Enum_StageBgType.h"
#include "game/model/MonsterInfo.h"

#include <vector>

/// Monsters of normal stages, the stage boss and the dungeons' monsters and bosses.
class MonsterBaseData {
public:
    std::vector<MonsterInfo> monsterInfos;
    /// The first entry is the boss used.
    std::vector<MonsterInfo> bossInfos;
    std::vector<MonsterInfo> dungeonAllMonsterInfos;
    std::vector<MonsterInfo> dungeonAMonsterInfos;
    std::vector<MonsterInfo> dungeonBMonsterInfos;
    std::vector<MonsterInfo> dungeonSkillBossInfos;
    std::vector<MonsterInfo> dungeonRuneBossInfos;
    std::vector<MonsterInfo> dungeonCoinBossInfos;
    int dungeonAllHpAdd = 0;
    int dungeonAllPowerAdd = 0;
    /// The endless run's additions that follow the hero who enters it: HP added per monster for each point
    /// of his attack, power for each point of his HP and of his recovery a second (0: the fixed additions
    /// alone). How long he stands is mostly his recovery against the monsters' blows.
    float dungeonAllHpAddPerHeroPower = 0.0f;
    float dungeonAllPowerAddPerHeroHp = 0.0f;
    float dungeonAllPowerAddPerHeroRecovery = 0.0f;
    int dungeonSkillHpAdd = 0;
    int dungeonSkillPowerAdd = 0;
    // Carried in the table; no rule reads them.
    int dungeonRuneHpAdd = 0;
    int dungeonRunePowerAdd = 0;

    /// The normal monsters that may spawn on this background and stage, in table order, each once.
    std::vector<const MonsterInfo*> GetAppropriateMonsterInfo(Enum_StageBgType stageBgType, int stageNum) const;
    const MonsterInfo* GetMonsterInfo(int id) const;
    const MonsterInfo* GetBossInfo(int id) const;
    /// The first boss; nullptr when the table has none.
    const MonsterInfo* GetBossInfo() const;
    /// Throws std::out_of_range naming "dungeonType" for a value outside the enumeration.
    const std::vector<MonsterInfo>& GetAppropriateDungeonMonsterInfo(DungeonType dungeonType) const;
    /// The boss of SKILL, RUNE or COIN; throws std::out_of_range naming "dungeonType" for the others.
    const MonsterInfo* GetDungeonBossInfo(DungeonType dungeonType) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("monsterInfos", self.monsterInfos);
        visit("bossInfos", self.bossInfos);
        visit("dungeonAllMonsterInfos", self.dungeonAllMonsterInfos);
        visit("dungeonAMonsterInfos", self.dungeonAMonsterInfos);
        visit("dungeonBMonsterInfos", self.dungeonBMonsterInfos);
        visit("dungeonSkillBossInfos", self.dungeonSkillBossInfos);
        visit("dungeonRuneBossInfos", self.dungeonRuneBossInfos);
        visit("dungeonCoinBossInfos", self.dungeonCoinBossInfos);
        visit("dungeonAllHpAdd", self.dungeonAllHpAdd);
        visit("dungeonAllPowerAdd", self.dungeonAllPowerAdd);
        visit("dungeonSkillHpAdd", self.dungeonSkillHpAdd);
        visit("dungeonSkillPowerAdd", self.dungeonSkillPowerAdd);
        visit("dungeonRuneHpAdd", self.dungeonRuneHpAdd);
        visit("dungeonRunePowerAdd", self.dungeonRunePowerAdd);
        visit("dungeonAllHpAddPerHeroPower", self.dungeonAllHpAddPerHeroPower);
        visit("dungeonAllPowerAddPerHeroHp", self.dungeonAllPowerAddPerHeroHp);
        visit("dungeonAllPowerAddPerHeroRecovery", self.dungeonAllPowerAddPerHeroRecovery);
    }
};
