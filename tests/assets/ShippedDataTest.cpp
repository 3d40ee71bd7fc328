// The tables and the default save that ship with the game: they load without a warning and hold what the
// rules and the screens rely on (a bad number here would not crash a unit test, but it would break play).

#include "game/model/GameBaseData.h"
#include "game/model/GameDataLoader.h"
#include "game/player/UserData.h"
#include "game/stage/StageBgData.h"
#include "game/stage/StageRelatedData.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets";

std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& e : engine::Log::Recent())
        if (e.level != engine::LogLevel::Info) out.push_back(e.message);
    return out;
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearRecent();
        auto data = GameDataLoader::LoadGameBaseData(kAssets / "data");
        related = StageRelatedData::Load(kAssets / "data");
        bg = StageBgData::Load(kAssets / "data");
        saveText = engine::io::ReadFile(kAssets / "Velmora" / "cacheUserInfo.dat").value_or("");
        std::string error;
        auto loaded = UserData::FromJsonText(saveText, &error);
        ASSERT_TRUE(loaded.has_value()) << error;
        save = std::move(*loaded);
        warnings = Warnings();
        GameBaseData::SetInstance(std::move(data));
    }
    void TearDown() override { GameBaseData::SetInstance(nullptr); }

    const GameBaseData& Data() const { return GameBaseData::Instance(); }

    StageRelatedData related;
    StageBgData bg;
    std::string saveText;
    UserData save;
    std::vector<std::string> warnings;
};

// The same item-value rule the crafting menu applies, for checking the save's items against the tables.
std::vector<float> ExpectedAbilities(const EquipBaseData& equip, const MyEquipInfo& item) {
    const EquipInfo* info = equip.GetEquipInfo(item.type, item.id);
    std::vector<float> out;
    if (info == nullptr) return out;
    for (const auto& a : info->abilityInfoList) {
        float v = equip.GetEquipAbilityBaseValue(item.type, a.type);
        if (a.affectedByLevel)
            for (const auto& e : *equip.GetAbilityValueStructs(item.type))
                if (e.type == a.type) v += e.value * static_cast<float>(item.level - 1);
        out.push_back(v * info->multipleByGrade[static_cast<int>(item.grade)]);
    }
    return out;
}

}  // namespace

TEST_F(ShippedData, LoadsWithoutWarning) {
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    EXPECT_FALSE(saveText.empty());
}

TEST_F(ShippedData, EveryNormalBackgroundHasTwoKindsFromStageOneAndMoreLater) {
    const auto& monsters = Data().monsterBaseData;
    for (auto type : {Enum_StageBgType::A, Enum_StageBgType::B, Enum_StageBgType::C, Enum_StageBgType::D}) {
        const auto first = monsters.GetAppropriateMonsterInfo(type, 1).size();
        EXPECT_GE(first, 2u) << "background " << static_cast<int>(type);
        EXPECT_GT(monsters.GetAppropriateMonsterInfo(type, 100).size(), first) << "background " << static_cast<int>(type);
        EXPECT_FALSE(bg.GetNormalStageBg(type).empty());
    }
    for (const auto& m : monsters.monsterInfos) EXPECT_FALSE(m.MaterialInfos().empty()) << "monster " << m.Id();
    for (auto type : {DungeonType::CRAFT_ALL, DungeonType::CRAFT_ABC, DungeonType::CRAFT_DEF}) {
        EXPECT_FALSE(monsters.GetAppropriateDungeonMonsterInfo(type).empty());
        for (const auto& m : monsters.GetAppropriateDungeonMonsterInfo(type)) EXPECT_FALSE(m.MaterialInfos().empty());
    }
    for (const auto& d : Data().dungeonData.dungeonInfos) EXPECT_FALSE(bg.GetDungeonStageBg(d.type).empty());
    // A normal stage needs room for its monsters, and the stage's growth must be real.
    EXPECT_GE(related.MaxTotalMonsterOnStage(), 20);
    EXPECT_GE(related.MaxActiveMonsterOnStage(), 1);
    EXPECT_GT(related.AdditionalHpValueMonster(), 0);
    EXPECT_GT(related.AdditionalHpValueBoss(), 0);
}

TEST_F(ShippedData, EquipmentRecipesAndBattlePassAreComplete) {
    const auto& equip = Data().equipBaseData;
    EXPECT_EQ(equip.swordEquipInfos.size(), 12u);   // the hero has twelve sword looks
    EXPECT_EQ(equip.shieldEquipInfos.size(), 12u);  // and twelve shield looks
    EXPECT_FALSE(equip.helmetEquipInfos.empty());
    EXPECT_FALSE(equip.armorEquipInfos.empty());
    // The crafted-ring event fires from ring id 16 on.
    EXPECT_TRUE(std::any_of(equip.ringEquipInfos.begin(), equip.ringEquipInfos.end(),
                            [](const EquipInfo& e) { return e.id >= 16; }));
    for (std::size_t i = 0; i < equip.swordEquipInfos.size(); ++i) {
        EXPECT_EQ(equip.swordEquipInfos[i].id, static_cast<int>(i + 1));  // id n wears the n-th sword look
        EXPECT_EQ(equip.swordEquipInfos[i].img.rfind("item/Hero_Paladin_Sword_", 0), 0u);
    }

    bool anySpare = false;
    for (auto type : {Enum_EquipType::Sword, Enum_EquipType::Shield, Enum_EquipType::Helmet, Enum_EquipType::Armor,
                      Enum_EquipType::Ring}) {
        const auto& recipes = *Data().recipeBaseData.GetRecipeInfo(type);
        const auto& items = *equip.GetEquipInfos(type);
        std::set<int> made;
        int lastUnlock = 0;
        for (const auto& r : recipes) {
            EXPECT_GE(r.unlockEquipId, lastUnlock) << r.name;  // unlock levels rise down the list
            lastUnlock = r.unlockEquipId;
            EXPECT_FALSE(r.materialInfos.empty()) << r.name;
            made.insert(r.resultEquipInfo.id);
            for (const auto& need : r.materialEquipInfos) {
                if (need.type == Enum_EquipType::None) continue;
                anySpare = true;
                // A spare item is one that can be made before this recipe opens.
                EXPECT_EQ(need.type, type) << r.name;
                EXPECT_LT(need.id, r.resultEquipInfo.id) << r.name;
            }
        }
        for (const auto& e : items) EXPECT_TRUE(made.count(e.id)) << "no recipe makes " << e.name;
    }
    EXPECT_TRUE(anySpare);

    const auto& steps = Data().battlePassData.battlePassInfos;
    EXPECT_GE(steps.size(), 30u);
    bool gold = false, item = false;
    for (const auto& s : steps) {
        gold |= s.rewardType == Enum_BattlePassRewardType::Gold && s.coinAmount > 0;
        item |= s.rewardType == Enum_BattlePassRewardType::Equipment;
    }
    EXPECT_TRUE(gold && item);
}

TEST_F(ShippedData, SkillsUseEveryTargetRuleAndBuff) {
    const auto& skills = Data().skillBaseData.skillInfos;
    ASSERT_EQ(skills.size(), 12u);
    std::set<int> types, targets, conditions, buffs;
    for (const auto& s : skills) {
        types.insert(static_cast<int>(s.type));
        targets.insert(static_cast<int>(s.targetType));
        conditions.insert(static_cast<int>(s.conditionType));
        buffs.insert(static_cast<int>(s.buffType));
        EXPECT_GT(s.damagePercent, 0.0f) << s.name;
        EXPECT_GE(s.mana, 1) << s.name;
        // The hero's mana never exceeds his base mana, so a dearer skill could never be cast.
        EXPECT_LE(s.mana, Data().hunterBaseData.hunterInfos[0].BaseMana()) << s.name;
        // An extra-power buff only works on a chance; after a kill it is a data error.
        if (s.buffType == Enum_SkillBuffType::AddSkillPowerPercent) {
            EXPECT_EQ(s.conditionType, Enum_SkillConditionType::Probability) << s.name;
        }
        if (s.buffType != Enum_SkillBuffType::None) {
            EXPECT_NE(s.conditionType, Enum_SkillConditionType::None) << s.name;
        }
    }
    EXPECT_EQ(types.size(), 12u);
    EXPECT_EQ(targets.size(), 4u);
    EXPECT_EQ(conditions.size(), 3u);
    EXPECT_EQ(buffs.size(), 6u);
    EXPECT_EQ(Data().materialBaseData.GetMaterialName(Enum_MaterialType::A), "Tooth");
    for (const auto& m : Data().materialBaseData.materialInfos) EXPECT_FALSE(m.desc.empty()) << m.name;
}

TEST_F(ShippedData, DefaultSaveIsANewPlayer) {
    EXPECT_EQ(save.GetLevel(), 1);
    EXPECT_EQ(save.powerLv, 1);
    EXPECT_EQ(save.hpLv, 1);
    EXPECT_EQ(save.recoveryLv, 1);
    EXPECT_EQ(save.StageNum(), 1);
    EXPECT_EQ(save.GetCoin(), 60);  // a small purse: the first upgrade (100) after a few kills
    EXPECT_EQ(save.lastUpdatedDate, 0);  // taken as now: no offline reward on the first start
    ASSERT_EQ(save.activeSkillSetInfoList.size(), 3u);

    // Six worn slots in slot order; what is worn is owned and valued as the tables say.
    ASSERT_EQ(save.activeEquipInfoList.size(), 6u);
    const Enum_EquipType slotKinds[] = {Enum_EquipType::Sword, Enum_EquipType::Shield, Enum_EquipType::Helmet,
                                        Enum_EquipType::Armor, Enum_EquipType::Ring,  Enum_EquipType::Ring};
    int highestMyId = 0;
    for (const auto& owned : save.myEquipList) highestMyId = std::max(highestMyId, owned.myId);
    for (int slot = 0; slot < 6; ++slot) {
        const MyEquipInfo& worn = save.activeEquipInfoList[slot];
        if (worn.id == -1) continue;
        EXPECT_EQ(worn.type, slotKinds[slot]) << "slot " << slot;
        EXPECT_TRUE(std::any_of(save.myEquipList.begin(), save.myEquipList.end(),
                                [&](const MyEquipInfo& e) { return e.myId == worn.myId; }));
        const auto expected = ExpectedAbilities(Data().equipBaseData, worn);
        ASSERT_EQ(worn.finalAbilityInfoList.size(), expected.size()) << "slot " << slot;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(worn.finalAbilityInfoList[i].value, expected[i]) << "slot " << slot;
    }
    EXPECT_EQ(save.GetCurrentWeaponId(), 1);
    // The next item made must not reuse a number already owned.
    UserData copy = save;
    EXPECT_GT(copy.GetNextEquipId(), highestMyId);

    // Every skill the menu lists has an entry; at least two are usable from the first deck at once.
    for (const auto& s : Data().skillBaseData.skillInfos) EXPECT_NE(save.GetMySkill(s.type), nullptr) << s.name;
    int usable = 0;
    for (int i = 0; i < 4; ++i) {
        const MySkillInfo* skill = copy.GetMyActiveSkill(i);
        if (skill != nullptr && skill->level >= 1) ++usable;
    }
    EXPECT_GE(usable, 2);

    // Every dungeon the menu lists has its timer record.
    for (const auto& d : Data().dungeonData.dungeonInfos)
        EXPECT_TRUE(std::any_of(save.MyDungeonInfo().begin(), save.MyDungeonInfo().end(),
                                [&](const MyDungeonInfo& m) { return m.type == d.type; }))
            << "dungeon " << static_cast<int>(d.type);

    // The stored totals are what the rules compute for this state.
    copy.CheckAndSetTotalAbility();
    EXPECT_FLOAT_EQ(copy.TotalHp(), save.TotalHp());
    EXPECT_FLOAT_EQ(copy.TotalPower(), save.TotalPower());
    EXPECT_FLOAT_EQ(copy.TotalRecovery(), save.TotalRecovery());
    EXPECT_FLOAT_EQ(copy.TotalAttackSpeed(), save.TotalAttackSpeed());
    EXPECT_FLOAT_EQ(copy.TotalCriticalMultiple(), save.TotalCriticalMultiple());
    EXPECT_FLOAT_EQ(copy.TotalCriticalPercent(), save.TotalCriticalPercent());
    EXPECT_FLOAT_EQ(copy.TotalMoveSpeed(), save.TotalMoveSpeed());
}

TEST_F(ShippedData, DefaultSaveListsEveryMemberInTheWritersOrder) {
    using Json = nlohmann::ordered_json;
    const Json shipped = Json::parse(saveText);
    const Json written = Json::parse(save.ToJsonText());
    std::vector<std::string> shippedKeys, writtenKeys;
    for (const auto& [k, v] : shipped.items()) shippedKeys.push_back(k);
    for (const auto& [k, v] : written.items()) writtenKeys.push_back(k);
    EXPECT_EQ(shippedKeys, writtenKeys);
    // Read back, written again: the same record.
    EXPECT_EQ(UserData::FromJsonText(save.ToJsonText())->ToJsonText(), save.ToJsonText());
}

// Every picture the tables name is drawn, and every monster template has its skeleton (named like the
// template), so no item, skill or monster shows up blank.
TEST_F(ShippedData, EveryArtIdAndMonsterTemplateExists) {
    using Json = nlohmann::json;
    std::vector<std::string> missing;
    std::function<void(const Json&)> walk = [&](const Json& j) {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                if ((key == "img" || key == "iconImage" || key == "sprite") && value.is_string() &&
                    !std::filesystem::exists(kAssets / "art" / (value.get<std::string>() + ".svg")))
                    missing.push_back(value.get<std::string>());
                if (key == "template" && value.is_string() &&
                    !std::filesystem::exists(kAssets / "skeletons" / (value.get<std::string>() + ".json")))
                    missing.push_back(value.get<std::string>());
                walk(value);
            }
        } else if (j.is_array()) {
            for (const auto& value : j) walk(value);
        }
    };
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "data"))
        if (entry.path().extension() == ".json") walk(Json::parse(engine::io::ReadFile(entry.path()).value_or("{}")));
    EXPECT_EQ(missing, std::vector<std::string>{});
}
