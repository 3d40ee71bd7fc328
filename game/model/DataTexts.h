#pragma once

#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_MaterialType.h"
#include "game/model/Enum_SkillType.h"

#include <string>

struct AuraInfo;
struct EquipInfo;
struct MaterialInfo;
struct SkillInfo;

/// The names and descriptions of the designers' tables in the language the game speaks: the text table's
/// entry ("data.equip.Sword.3", "data.skill.CuttingSoul.desc") when it has one, else the designers' own text.
class DataTexts final {
public:
    static std::string EquipName(Enum_EquipType type, int id, const std::string& designers);
    static std::string EquipName(const EquipInfo& info);
    static std::string SkillName(const SkillInfo& info);
    static std::string SkillDesc(const SkillInfo& info);
    static std::string MaterialName(const MaterialInfo& info);
    static std::string MaterialDesc(const MaterialInfo& info);
    static std::string AuraName(const AuraInfo& info);
};
