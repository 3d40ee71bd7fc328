#pragma once

#include "game/model/AbilityInfo.h"
#include "game/model/AbilityValueStruct.h"
#include "game/model/EquipInfo.h"
#include "game/model/Enum_Grade.h"

#include <vector>

/// The item catalogue of each kind, with the base and per-level values of the abilities.
class EquipBaseData {
public:
    std::vector<EquipInfo> swordEquipInfos;
    std::vector<EquipInfo> shieldEquipInfos;
    std::vector<EquipInfo> helmetEquipInfos;
    std::vector<EquipInfo> armorEquipInfos;
    std::vector<EquipInfo> ringEquipInfos;
    std::vector<AbilityValueStruct> swordBaseValue;
    std::vector<AbilityValueStruct> shieldBaseValue;
    std::vector<AbilityValueStruct> helmetBaseValue;
    std::vector<AbilityValueStruct> armorBaseValue;
    std::vector<AbilityValueStruct> ringBaseValue;
    std::vector<AbilityValueStruct> swordAddValueByLevel;
    std::vector<AbilityValueStruct> shieldAddValueByLevel;
    std::vector<AbilityValueStruct> helmetAddValueByLevel;
    std::vector<AbilityValueStruct> armorAddValueByLevel;
    std::vector<AbilityValueStruct> ringAddValueByLevel;

    /// The first base value of that ability on that kind; 0 when none or for None.
    float GetEquipAbilityBaseValue(Enum_EquipType equipType, Enum_AbilityType abilityType) const;
    /// That kind's catalogue; nullptr for None.
    const std::vector<EquipInfo>* GetEquipInfos(Enum_EquipType type) const;
    const EquipInfo* GetEquipInfo(Enum_EquipType type, int id) const;
    /// That kind's per-level additions; nullptr for None.
    const std::vector<AbilityValueStruct>* GetAbilityValueStructs(Enum_EquipType type) const;
    /// That kind's base values; nullptr for None.
    const std::vector<AbilityValueStruct>* GetBaseValueStructs(Enum_EquipType type) const;

    /// The final abilities of an item of kind type, level and grade made from entry, computed once when the
    /// item is made: base value, plus the per-level additions x (level - 1) for abilities that grow with the
    /// level, times the grade's multiplier.
    std::vector<AbilityInfo> MakeFinalAbilityInfoList(Enum_EquipType type, const EquipInfo& entry, int level,
                                                      Enum_Grade grade) const;
    /// The same for a list of abilities and a multiplier already chosen.
    std::vector<AbilityInfo> GetCalculatedAbilityInfos(const std::vector<AbilityBaseInfo>& abilityInfos, int level,
                                                       float multiple, Enum_EquipType equipType) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("swordEquipInfos", self.swordEquipInfos);
        visit("shieldEquipInfos", self.shieldEquipInfos);
        visit("helmetEquipInfos", self.helmetEquipInfos);
        visit("armorEquipInfos", self.armorEquipInfos);
        visit("ringEquipInfos", self.ringEquipInfos);
        visit("swordBaseValue", self.swordBaseValue);
        visit("shieldBaseValue", self.shieldBaseValue);
        visit("helmetBaseValue", self.helmetBaseValue);
        visit("armorBaseValue", self.armorBaseValue);
        visit("ringBaseValue", self.ringBaseValue);
        visit("swordAddValueByLevel", self.swordAddValueByLevel);
        visit("shieldAddValueByLevel", self.shieldAddValueByLevel);
        visit("helmetAddValueByLevel", self.helmetAddValueByLevel);
        visit("armorAddValueByLevel", self.armorAddValueByLevel);
        visit("ringAddValueByLevel", self.ringAddValueByLevel);
    }
};
