#pragma once

#include "game/model/Enum_StageBgType.h"
#include "game/model/MaterialDropInfo.h"

#include <string>
#include <utility>
#include <vector>

/// One monster kind. Only designer data sets it; the game reads it through the accessors.
class MonsterInfo {
public:
    MonsterInfo() = default;
    MonsterInfo(int id, float basePower, float baseHp, float baseRecovery, float moveSpeed, float attackSpeed,
                int coin, std::vector<MaterialDropInfo> materialInfos, std::vector<Enum_StageBgType> stageBgTypes,
                int minNumStage, std::string templateId)
        : id(id), basePower(basePower), baseHp(baseHp), baseRecovery(baseRecovery), moveSpeed(moveSpeed),
          attackSpeed(attackSpeed), coin(coin), _materialInfos(std::move(materialInfos)),
          stageBgTypes(std::move(stageBgTypes)), minNumStage(minNumStage), templateId(std::move(templateId)) {}

    int Id() const { return id; }
    float BasePower() const { return basePower; }
    float BaseHp() const { return baseHp; }
    float BaseRecovery() const { return baseRecovery; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackSpeed() const { return attackSpeed; }
    int Coin() const { return coin; }
    const std::vector<MaterialDropInfo>& MaterialInfos() const { return _materialInfos; }
    const std::vector<Enum_StageBgType>& StageBgTypes() const { return stageBgTypes; }
    /// Spawned only on stages whose number is greater than this.
    int MinNumStage() const { return minNumStage; }
    /// Id of the character template a monster of this kind is created from.
    const std::string& Template() const { return templateId; }

    bool operator==(const MonsterInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("basePower", self.basePower);
        visit("baseHp", self.baseHp);
        visit("baseRecovery", self.baseRecovery);
        visit("moveSpeed", self.moveSpeed);
        visit("attackSpeed", self.attackSpeed);
        visit("coin", self.coin);
        visit("_materialInfos", self._materialInfos);
        visit("stageBgTypes", self.stageBgTypes);
        visit("minNumStage", self.minNumStage);
        visit("template", self.templateId);
    }

private:
    int id = 0;
    float basePower = 0;
    float baseHp = 0;
    float baseRecovery = 0;
    float moveSpeed = 0;
    float attackSpeed = 0;
    int coin = 0;
    std::vector<MaterialDropInfo> _materialInfos;
    std::vector<Enum_StageBgType> stageBgTypes;
    int minNumStage = 0;
    // "template" in data; the word is reserved in C++.
    std::string templateId;
};
