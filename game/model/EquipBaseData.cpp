/*
 * Turns a catalogue item, its level and its grade into final ability values.
 * MakeFinalAbilityInfoList picks the grade's multiplier and hands over to
 * GetCalculatedAbilityInfos, which combines the kind's base values with its per-level additions.
 * The three switch functions map a kind to its own lists and return pointers into this object,
 * valid only while it lives. For None they give nullptr, which the callers here check before
 * reading.
 */
#include "game/model/EquipBaseData.h"

#include <cstddef>

float EquipBaseData::GetEquipAbilityBaseValue(Enum_EquipType equipType, Enum_AbilityType abilityType) const {
    const auto* values = GetBaseValueStructs(equipType);
    if (values == nullptr) return 0;
    for (const AbilityValueStruct& v : *values)
        if (v.type == abilityType) return v.value;
    return 0;
}

const std::vector<EquipInfo>* EquipBaseData::GetEquipInfos(Enum_EquipType type) const {
    switch (type) {
        case Enum_EquipType::Sword: return &swordEquipInfos;
        case Enum_EquipType::Shield: return &shieldEquipInfos;
        case Enum_EquipType::Helmet: return &helmetEquipInfos;
        case Enum_EquipType::Armor: return &armorEquipInfos;
        case Enum_EquipType::Ring: return &ringEquipInfos;
        case Enum_EquipType::None: break;
    }
    return nullptr;
}

// Ids are unique only within a kind, so the kind picks the catalogue first; with a repeated id the
// earlier entry is returned.
const EquipInfo* EquipBaseData::GetEquipInfo(Enum_EquipType type, int id) const {
    const auto* infos = GetEquipInfos(type);
    if (infos == nullptr) return nullptr;
    for (const EquipInfo& info : *infos)
        if (info.id == id) return &info;
    return nullptr;
}

const std::vector<AbilityValueStruct>* EquipBaseData::GetAbilityValueStructs(Enum_EquipType type) const {
    switch (type) {
        case Enum_EquipType::Sword: return &swordAddValueByLevel;
        case Enum_EquipType::Shield: return &shieldAddValueByLevel;
        case Enum_EquipType::Helmet: return &helmetAddValueByLevel;
        case Enum_EquipType::Armor: return &armorAddValueByLevel;
        case Enum_EquipType::Ring: return &ringAddValueByLevel;
        case Enum_EquipType::None: break;
    }
    return nullptr;
}

const std::vector<AbilityValueStruct>* EquipBaseData::GetBaseValueStructs(Enum_EquipType type) const {
    switch (type) {
        case Enum_EquipType::Sword: return &swordBaseValue;
        case Enum_EquipType::Shield: return &shieldBaseValue;
        case Enum_EquipType::Helmet: return &helmetBaseValue;
        case Enum_EquipType::Armor: return &armorBaseValue;
        case Enum_EquipType::Ring: return &ringBaseValue;
        case Enum_EquipType::None: break;
    }
    return nullptr;
}

std::vector<AbilityInfo> EquipBaseData::MakeFinalAbilityInfoList(Enum_EquipType type, const EquipInfo& entry,
                                                                 int level, Enum_Grade grade) const {
    // A negative grade becomes a huge index here, so the size check below catches it as well.
    const auto gradeIdx = static_cast<std::size_t>(grade);
    // The loader guarantees five multipliers; a grade outside them multiplies by 1 rather than read past the end.
    const float multiple = gradeIdx < entry.multipleByGrade.size() ? entry.multipleByGrade[gradeIdx] : 1.0f;
    return GetCalculatedAbilityInfos(entry.abilityInfoList, level, multiple, type);
}

std::vector<AbilityInfo> EquipBaseData::GetCalculatedAbilityInfos(const std::vector<AbilityBaseInfo>& abilityInfos,
                                                                  int level, float multiple,
                                                                  Enum_EquipType equipType) const {
    const auto* perLevel = GetAbilityValueStructs(equipType);
    std::vector<AbilityInfo> result;
    result.reserve(abilityInfos.size());
    for (const AbilityBaseInfo& a : abilityInfos) {
        // With base 10, 2 per level, level 5 and multiplier 1.5 the result is (10 + 2 x 4) x 1.5 =
        // 27.
        float v = GetEquipAbilityBaseValue(equipType, a.type);
        if (a.affectedByLevel && perLevel != nullptr) {
            // Every matching entry is added, whereas the base value comes from the first match
            // alone. Level 1 adds nothing.
            for (const AbilityValueStruct& e : *perLevel)
                if (e.type == a.type) v += e.value * static_cast<float>(level - 1);
        }
        result.emplace_back(a.type, v * multiple);
    }
    return result;
}
