/*
 * Each getter builds a text-table key from a record's type or id and hands it, with the record's
 * own text as fallback, to one shared lookup.
 */
#include "game/model/DataTexts.h"

#include "engine/text/Texts.h"
#include "game/model/AuraInfo.h"
#include "game/model/EquipInfo.h"
#include "game/model/MaterialInfo.h"
#include "game/model/SkillInfo.h"

#include <fmt/format.h>

namespace {

std::string Read(const std::string& key, const std::string& designers) {
    return engine::text::Texts::Has(key) ? engine::text::Texts::Get(key) : designers;
}

}  // namespace

std::string DataTexts::EquipName(Enum_EquipType type, int id, const std::string& designers) {
    // Type and id both go into the key, so the same id under two types reads two separate entries.
    return Read(fmt::format("data.equip.{}.{}", ToString(type), id), designers);
}

std::string DataTexts::EquipName(const EquipInfo& info) { return EquipName(info.type, info.id, info.name); }

std::string DataTexts::SkillName(const SkillInfo& info) {
    // The key depends on what ToString returns: if that name changes but the table's entry does
    // not, the lookup falls back to info.name.
    return Read(fmt::format("data.skill.{}.name", ToString(info.type)), info.name);
}

std::string DataTexts::SkillDesc(const SkillInfo& info) {
    return Read(fmt::format("data.skill.{}.desc", ToString(info.type)), info.desc);
}

std::string DataTexts::MaterialName(const MaterialInfo& info) {
    return Read(fmt::format("data.material.{}.name", ToString(info.type)), info.name);
}

std::string DataTexts::MaterialDesc(const MaterialInfo& info) {
    return Read(fmt::format("data.material.{}.desc", ToString(info.type)), info.desc);
}

// Keyed by number alone, without the ".name" ending of skills and materials: id 7 reads
// "data.aura.7".
std::string DataTexts::AuraName(const AuraInfo& info) { return Read(fmt::format("data.aura.{}", info.id), info.name); }
