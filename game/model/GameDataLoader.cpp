/*
 * Loads the designer tables and hands them out only if they pass a set of consistency checks.
 * LoadGameBaseData reads every table first, then runs one check function per table, because
 * recipes and battle-pass rewards are looked up in the equipment catalogue. A broken rule throws
 * DataLoadError through Fail, so loading stops at the first one and the caller gets no tables; a
 * repeated id is only logged. Checks that need knowledge from outside the tables, such as which
 * templates exist, come in as callbacks in GameDataLoadOptions.
 */
#include "game/model/GameDataLoader.h"

#include "game/model/DataLoadError.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefab.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The checks only: reading the tables (GameDataLoaderTables.cpp) is where the JSON templates compile.

namespace {

// Must equal the number of Enum_Grade values (0 to 4), since multipleByGrade is indexed by grade.
// A new grade means changing both, and every item row then needs another multiplier.
constexpr std::size_t GradeCount = 5;

// Throws a message of the form "file: member: what", for example "BattlePassData.json:
// battlePassInfos[3].killCount: must be 1 or more". Being noreturn, it lets callers go on without
// an else, as CheckHunters does when it takes front() after RequireEntries.
[[noreturn]] void Fail(const std::string& file, const std::string& member, std::string_view what) {
    throw DataLoadError(fmt::format("{}: {}: {}", file, member, what));
}

void Warn(const std::string& file, const std::string& member, std::string_view what) {
    engine::Log::Warning(fmt::format("{}: {}: {}", file, member, what));
}

void RequireEntries(const std::string& file, const std::string& member, std::size_t count) {
    if (count == 0) Fail(file, member, "needs at least one entry");
}

// Logs each entry whose key occurred earlier in the list; nothing is removed and loading goes on.
// Keys 4, 7, 4 give one warning, at index 2: "repeats 4; the first entry wins". The key function
// may return an id or an enum cast to int, as both are widened to long long.
template <class T, class Key>
void WarnRepeats(const std::string& file, const std::string& member, const std::vector<T>& items, Key key) {
    std::set<long long> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto k = static_cast<long long>(key(items[i]));
        // The second member of insert's result is false when the key was already in the set.
        if (!seen.insert(k).second)
            Warn(file, fmt::format("{}[{}]", member, i), fmt::format("repeats {}; the first entry wins", k));
    }
}

// Ties an equipment kind to the JSON member names used in error messages. The lists themselves are
// fetched by type through the tables' getters, so names and getters have to agree.
struct EquipKind {
    Enum_EquipType type;
    const char* equipMember;
    const char* baseMember;
    const char* recipeMember;
};

// None is left out on purpose: the getters return nullptr for it, and the loops over this array
// dereference their results unchecked.
constexpr EquipKind EquipKinds[] = {
    {Enum_EquipType::Sword, "swordEquipInfos", "swordBaseValue", "swordRecipeInfos"},
    {Enum_EquipType::Shield, "shieldEquipInfos", "shieldBaseValue", "shieldRecipeInfos"},
    {Enum_EquipType::Helmet, "helmetEquipInfos", "helmetBaseValue", "helmetRecipeInfos"},
    {Enum_EquipType::Armor, "armorEquipInfos", "armorBaseValue", "armorRecipeInfos"},
    {Enum_EquipType::Ring, "ringEquipInfos", "ringBaseValue", "ringRecipeInfos"},
};

void CheckHunters(const HunterBaseData& t) {
    const std::string file = "HunterBaseData.json";
    // Has to come before front(), which is undefined on an empty vector.
    RequireEntries(file, "hunterInfos", t.hunterInfos.size());
    // The first hero is the one who plays: without power, life, a strike or a step he never clears a stage.
    const HunterInfo& hero = t.hunterInfos.front();
    const std::pair<const char*, float> needed[] = {{"basePower", hero.BasePower()},
                                                    {"baseHp", hero.BaseHp()},
                                                    {"attackSpeed", hero.AttackSpeed()},
                                                    {"moveSpeed", hero.MoveSpeed()}};
    // Written as a negated "above 0" so that NaN fails too; "value <= 0" would let it through.
    for (const auto& [member, value] : needed)
        if (!(value > 0.0f)) Fail(file, fmt::format("hunterInfos[0].{}", member), "must be above 0");
    WarnRepeats("HunterBaseData.json", "hunterInfos", t.hunterInfos, [](const HunterInfo& h) { return h.Id(); });
}

void CheckMonsters(const MonsterBaseData& t, const GameDataLoadOptions& options) {
    const std::string file = "MonsterBaseData.json";
    // Every normal stage draws from it: without one the first stage has nothing to fight.
    RequireEntries(file, "monsterInfos", t.monsterInfos.size());
    // The boss lists must also be filled, while dungeonAllMonsterInfos, dungeonAMonsterInfos and
    // dungeonBMonsterInfos may be empty.
    RequireEntries(file, "bossInfos", t.bossInfos.size());
    RequireEntries(file, "dungeonSkillBossInfos", t.dungeonSkillBossInfos.size());
    RequireEntries(file, "dungeonRuneBossInfos", t.dungeonRuneBossInfos.size());
    RequireEntries(file, "dungeonCoinBossInfos", t.dungeonCoinBossInfos.size());
    // Pointers, so the eight lists share one loop without being copied.
    const std::pair<const char*, const std::vector<MonsterInfo>*> lists[] = {
        {"monsterInfos", &t.monsterInfos},
        {"bossInfos", &t.bossInfos},
        {"dungeonAllMonsterInfos", &t.dungeonAllMonsterInfos},
        {"dungeonAMonsterInfos", &t.dungeonAMonsterInfos},
        {"dungeonBMonsterInfos", &t.dungeonBMonsterInfos},
        {"dungeonSkillBossInfos", &t.dungeonSkillBossInfos},
        {"dungeonRuneBossInfos", &t.dungeonRuneBossInfos},
        {"dungeonCoinBossInfos", &t.dungeonCoinBossInfos},
    };
    for (const auto& [member, list] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const MonsterInfo& m = (*list)[i];
            const std::string path = fmt::format("{}[{}].template", member, i);
            if (m.Template().empty()) Fail(file, path, "names no template");
            // An empty callback turns this check off, and it must be tested first because calling
            // an empty std::function throws. The empty-name check above applies either way.
            if (options.monsterTemplateExists && !options.monsterTemplateExists(m.Template()))
                Fail(file, path, fmt::format("no template named \"{}\"", m.Template()));
        }
    }
    // Repeated ids are looked for in these two lists only, not in the dungeon lists.
    WarnRepeats(file, "monsterInfos", t.monsterInfos, [](const MonsterInfo& m) { return m.Id(); });
    WarnRepeats(file, "bossInfos", t.bossInfos, [](const MonsterInfo& m) { return m.Id(); });
}

void CheckEquipment(const EquipBaseData& t) {
    const std::string file = "EquipBaseData.json";
    for (const EquipKind& kind : EquipKinds) {
        const auto& infos = *t.GetEquipInfos(kind.type);
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const EquipInfo& e = infos[i];
            const std::string at = fmt::format("{}[{}]", kind.equipMember, i);
            // An item carries its kind as well as standing in that kind's list, and the two must
            // agree.
            if (e.type != kind.type)
                Fail(file, at + ".type", fmt::format("is {}, expected {}", static_cast<int>(e.type),
                                                     static_cast<int>(kind.type)));
            if (e.multipleByGrade.size() != GradeCount)
                Fail(file, at + ".multipleByGrade",
                     fmt::format("needs {} entries (one per grade), found {}", GradeCount, e.multipleByGrade.size()));
            const auto& base = *t.GetBaseValueStructs(kind.type);
            for (std::size_t a = 0; a < e.abilityInfoList.size(); ++a) {
                const Enum_AbilityType ability = e.abilityInfoList[a].type;
                // Without this, GetEquipAbilityBaseValue would answer 0 for the ability and the
                // item would silently lose it. Per-level additions are not required here, since
                // not every ability grows with the level.
                const bool hasBase = std::any_of(base.begin(), base.end(),
                                                 [ability](const AbilityValueStruct& v) { return v.type == ability; });
                if (!hasBase)
                    Fail(file, fmt::format("{}.abilityInfoList[{}].type", at, a),
                         fmt::format("{} has no base value in {}", static_cast<int>(ability), kind.baseMember));
            }
        }
        WarnRepeats(file, kind.equipMember, infos, [](const EquipInfo& e) { return e.id; });
    }
}

// Shared by recipes and battle-pass rewards. Kind and id are both needed, because ids are unique
// only within a kind.
void CheckItemReference(const EquipBaseData& equip, const std::string& file, const std::string& at,
                        Enum_EquipType type, int id) {
    if (equip.GetEquipInfo(type, id) == nullptr)
        Fail(file, at, fmt::format("names no item (type {}, id {}) of EquipBaseData.json", static_cast<int>(type), id));
}

void CheckRecipes(const RecipeBaseData& t, const EquipBaseData& equip) {
    const std::string file = "RecipeBaseData.json";
    for (const EquipKind& kind : EquipKinds) {
        const auto& recipes = *t.GetRecipeInfo(kind.type);
        for (std::size_t i = 0; i < recipes.size(); ++i) {
            const RecipeInfo& r = recipes[i];
            const std::string at = fmt::format("{}[{}]", kind.recipeMember, i);
            if (r.resultEquipInfo.type != kind.type)
                Fail(file, at + ".resultEquipInfo.type",
                     fmt::format("is {}, expected {}", static_cast<int>(r.resultEquipInfo.type),
                                 static_cast<int>(kind.type)));
            CheckItemReference(equip, file, at + ".resultEquipInfo", r.resultEquipInfo.type, r.resultEquipInfo.id);
            for (std::size_t m = 0; m < r.materialEquipInfos.size(); ++m) {
                const MaterialEquipInfo& need = r.materialEquipInfos[m];
                // A None entry asks for no item, so its id is ignored.
                if (need.type == Enum_EquipType::None) continue;
                CheckItemReference(equip, file, fmt::format("{}.materialEquipInfos[{}]", at, m), need.type, need.id);
            }
        }
    }
}

void CheckSkills(const SkillBaseData& t) {
    const std::string file = "SkillBaseData.json";
    // None marks an empty skill slot, so it cannot identify a table entry.
    for (std::size_t i = 0; i < t.skillInfos.size(); ++i)
        if (t.skillInfos[i].type == Enum_SkillType::None) Fail(file, fmt::format("skillInfos[{}].type", i), "is None");
    WarnRepeats(file, "skillInfos", t.skillInfos, [](const SkillInfo& s) { return static_cast<int>(s.type); });
    const auto& amount = t.skillLevelManaData.amount;
    RequireEntries(file, "skillLevelManaData.amount", amount.size());
    for (std::size_t i = 0; i < amount.size(); ++i)
        if (amount[i] < 1) Fail(file, fmt::format("skillLevelManaData.amount[{}]", i), "must be 1 or more");
}

void CheckMaterials(const MaterialBaseData& t) {
    const std::string file = "MaterialBaseData.json";
    // Counts up from 0 until IsDefined turns false, so types 0 to 7 are tested and 8 ends the
    // loop. This relies on the enumeration having no gaps; a type added to it and to IsDefined at
    // once requires a table entry.
    for (int type = 0; IsDefined(static_cast<Enum_MaterialType>(type)); ++type) {
        const bool present = std::any_of(t.materialInfos.begin(), t.materialInfos.end(),
                                         [type](const MaterialInfo& m) { return static_cast<int>(m.type) == type; });
        if (!present) Fail(file, "materialInfos", fmt::format("has no entry for material type {}", type));
    }
    WarnRepeats(file, "materialInfos", t.materialInfos, [](const MaterialInfo& m) { return static_cast<int>(m.type); });
}

// Repeats are only logged, and an empty dungeon list passes.
void CheckDungeons(const DungeonData& t) {
    WarnRepeats("DungeonData.json", "dungeonInfos", t.dungeonInfos,
                [](const DungeonInfo& d) { return static_cast<int>(d.type); });
}

void CheckAuras(const AuraBaseData& t, const GameDataLoadOptions& options) {
    const std::string file = "AuraBaseData.json";
    RequireEntries(file, "rebirthLvUpPoint", t.rebirthLvUpPoint.size());
    // A threshold below 1 would never let the rebirth level-up loop end.
    for (std::size_t i = 0; i < t.rebirthLvUpPoint.size(); ++i)
        if (t.rebirthLvUpPoint[i] < 1) Fail(file, fmt::format("rebirthLvUpPoint[{}]", i), "must be 1 or more");
    for (std::size_t i = 0; i < t.auraInfos.size(); ++i) {
        const AuraInfo& a = t.auraInfos[i];
        // An empty fxTemplate is handed to the callback like any other name; with no callback set,
        // it passes.
        if (options.effectTemplateExists && !options.effectTemplateExists(a.fxTemplate))
            Fail(file, fmt::format("auraInfos[{}].fxTemplate", i), fmt::format("no template named \"{}\"", a.fxTemplate));
    }
    WarnRepeats(file, "auraInfos", t.auraInfos, [](const AuraInfo& a) { return a.id; });
}

void CheckBattlePass(const BattlePassData& t, const EquipBaseData& equip) {
    const std::string file = "BattlePassData.json";
    for (std::size_t i = 0; i < t.battlePassInfos.size(); ++i) {
        const BattlePassInfo& step = t.battlePassInfos[i];
        const std::string at = fmt::format("battlePassInfos[{}]", i);
        if (step.killCount < 1) Fail(file, at + ".killCount", "must be 1 or more");
        // equipType and equipId matter only for an equipment reward; on a Gold step they may hold
        // anything.
        if (step.rewardType == Enum_BattlePassRewardType::Equipment)
            CheckItemReference(equip, file, at, step.equipType, step.equipId);
    }
}

}  // namespace

// The result belongs to the caller, and GameBaseData::Instance() is not touched: installing the
// tables is a separate SetInstance call. If reading or a check throws, the unique_ptr frees the
// partly loaded set, so tables installed earlier stay in place.
std::unique_ptr<GameBaseData> GameDataLoader::LoadGameBaseData(const std::filesystem::path& dataDir,
                                                               const GameDataLoadOptions& options) {
    auto data = std::make_unique<GameBaseData>();
    ReadTables(dataDir, *data);

    CheckHunters(data->hunterBaseData);
    CheckMonsters(data->monsterBaseData, options);
    // Checked before recipes and the battle pass, so a fault in the catalogue is reported under
    // its own file rather than as a bad reference from another.
    CheckEquipment(data->equipBaseData);
    CheckRecipes(data->recipeBaseData, data->equipBaseData);
    CheckSkills(data->skillBaseData);
    CheckMaterials(data->materialBaseData);
    CheckDungeons(data->dungeonData);
    CheckAuras(data->auraBaseData, options);
    CheckBattlePass(data->battlePassData, data->equipBaseData);
    return data;
}

// The lambda asks the registry when a check runs, not when the options are made, so templates must
// be registered before LoadGameBaseData is called. effectTemplateExists stays empty, which leaves
// aura effects unchecked unless the caller sets it.
GameDataLoadOptions GameDataLoadOptions::WithPrefabRegistry() {
    GameDataLoadOptions options;
    options.monsterTemplateExists = [](std::string_view id) { return engine::PrefabRegistry::Contains(id); };
    return options;
}

std::filesystem::path GameDataLoader::DefaultDataDir() { return engine::Paths::AssetPath() / "data"; }
