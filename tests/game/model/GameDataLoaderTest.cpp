/*
 * Checks the start-up loading of the designer tables by writing a complete valid set to a test
 * folder, changing at most one file and running the real loaders on it. The valid set must load
 * with nothing but Info in the log, tolerated oddities must leave a warning, and broken tables
 * must throw a DataLoadError. Expected values and the text that the broken cases search for are
 * literals in TestTables, so an edit there has to be matched here. The log and the prefab registry
 * are shared by the whole process, so the tests that rely on them clear them first.
 */
#include "game/model/DataLoadError.h"
#include "game/model/GameDataLoader.h"
#include "game/stage/StageBgData.h"
#include "game/stage/StageRelatedData.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

#include "tests/game/model/TestTables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Counts each level other than Info, so an error fails the check as a warning does. The log has to
// be cleared just before the load, or older entries are seen too.
bool AnyWarning() {
    for (const auto& e : engine::Log::Recent())
        if (e.level != engine::LogLevel::Info) return true;
    return false;
}

// Answers template checks from a fixed list, so the table tests need no registered prefabs. The
// list must cover each template named in TestTables; Boss_9 and fx/aura_9 are refused in the
// broken cases because they are absent here.
GameDataLoadOptions KnownTemplates() {
    GameDataLoadOptions options;
    options.monsterTemplateExists = [](std::string_view id) {
        // std::less<> lets count take the string_view directly; the default comparator would need
        // a std::string built first.
        static const std::set<std::string, std::less<>> known{"MonsterA_1", "MonsterA_2", "MonsterB_1", "Boss_1"};
        return known.count(id) > 0;
    };
    options.effectTemplateExists = [](std::string_view id) { return id == "fx/aura_1"; };
    return options;
}

}  // namespace

// The baseline for the broken cases: since the unchanged set loads without complaint, a failure
// there comes from the one edit.
TEST(GameDataLoader, ValidTablesLoadWithoutWarning) {
    TestFolder folder;
    TestTables::WriteAll(folder);
    engine::Log::ClearRecent();
    auto data = GameDataLoader::LoadGameBaseData(folder.path(), KnownTemplates());
    const auto related = StageRelatedData::Load(folder.path());
    const auto bg = StageBgData::Load(folder.path());
    EXPECT_FALSE(AnyWarning());

    // ASSERT rather than EXPECT, since the next line indexes element 0 and must not run on an
    // empty list.
    ASSERT_EQ(data->hunterBaseData.hunterInfos.size(), 1u);
    EXPECT_FLOAT_EQ(data->hunterBaseData.hunterInfos[0].AttackSpeed(), 1.25f);
    EXPECT_EQ(data->monsterBaseData.monsterInfos[0].Template(), "MonsterA_1");
    EXPECT_EQ(data->monsterBaseData.monsterInfos[0].MaterialInfos().size(), 1u);
    EXPECT_EQ(data->skillBaseData.skillLevelManaData.amount, (std::vector<int>{10, 20, 30}));
    // The table gives type 2 the id 12 and has no row for DivineCharge, for which the lookup
    // answers -1 instead of failing.
    EXPECT_EQ(data->GetMySkillIdByType(Enum_SkillType::SoulBlade), 12);
    EXPECT_EQ(data->GetMySkillIdByType(Enum_SkillType::DivineCharge), -1);
    EXPECT_EQ(data->materialBaseData.GetMaterialDesc(Enum_MaterialType::H), "D7");
    EXPECT_EQ(data->battlePassData.battlePassInfos[1].equipGrade, Enum_Grade::Rare);
    EXPECT_EQ(related.MaxActiveMonsterOnStage(), 6);
    EXPECT_FLOAT_EQ(related.AdditionalMoveSpeedValueMonster(), 0.01f);
    EXPECT_EQ(related.AdditionalCoinValueBoss(), 20);
    // The first entry of a kind wins; a kind without one gives no picture.
    EXPECT_EQ(bg.GetNormalStageBg(Enum_StageBgType::A), "bg/a");
    EXPECT_EQ(bg.GetNormalStageBg(Enum_StageBgType::C), "");
    // The only dungeon row has stageBgType 3, which matches DungeonType::COIN: in that list the
    // number is a dungeon kind, not an Enum_StageBgType.
    EXPECT_EQ(bg.GetDungeonStageBg(DungeonType::COIN), "bg/coin");
    EXPECT_EQ(bg.GetDungeonStageBg(DungeonType::SKILL), "");
}

// An extra member is tolerated, while a missing one stops the load. The correct dungeonInfos is
// therefore kept beside the misspelt one, and its empty list is accepted.
TEST(GameDataLoader, UnknownMemberIsIgnoredWithWarning) {
    TestFolder folder;
    TestTables::WriteAll(folder);
    folder.Write("DungeonData.json", R"({"dungeonInfos": [], "dungeonInfo": []})");
    engine::Log::ClearRecent();
    auto data = GameDataLoader::LoadGameBaseData(folder.path());
    EXPECT_TRUE(data->dungeonData.dungeonInfos.empty());
    EXPECT_TRUE(engine::Log::Contains("DungeonData.json: dungeonInfo: unknown member ignored", engine::LogLevel::Warning));
}

// One edit to one table and the error it must cause. The name becomes part of the test's name, so
// it must be unique and hold just letters, digits and underscores. The message is matched as a
// substring and may leave out the file name.
struct BrokenTableCase {
    const char* name;
    const char* file;
    const char* from;  // text replaced in the valid file; nullptr deletes the file
    const char* to;
    const char* message;
};

class BrokenTable : public ::testing::TestWithParam<BrokenTableCase> {};

TEST_P(BrokenTable, StopsStartUpNamingFileAndMember) {
    const BrokenTableCase& c = GetParam();
    TestFolder folder;
    TestTables::WriteAll(folder);
    if (c.from == nullptr) {
        std::filesystem::remove(folder.path() / c.file);
    } else {
        std::string text = folder.Read(c.file);
        // Only the first match is edited, and that decides which row the message names:
        // {"stageBgType": 1 first occurs in the third normal background, hence
        // normalStageBgInfos[2].
        const auto at = text.find(c.from);
        // Ends the case with the text that was not found; going on would make replace throw
        // std::out_of_range without saying which text it was.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        folder.Write(c.file, text);
    }
    try {
        const std::string file = c.file;
        if (file == "StageRelatedData.json") StageRelatedData::Load(folder.path());
        else if (file == "StageBgData.json") StageBgData::Load(folder.path());
        else GameDataLoader::LoadGameBaseData(folder.path(), KnownTemplates());
        FAIL() << "loaded";
    } catch (const DataLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

// Apart from MissingFile and NotJson, the edited text stays valid JSON, so the error comes from
// the checks on members and values. 3000000000 is above the int maximum of 2147483647 and 1e39
// above the float maximum of about 3.4e38; -1e20 does not fit 64 bits either and gets another
// message. With several bad fields, as in HeroOfZeros, the first one is reported. That case's
// search text spans a line break and its indent, so it depends on the layout of the hunter table.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTable,
    ::testing::Values(
        BrokenTableCase{"MissingFile", "SkillBaseData.json", nullptr, nullptr, "SkillBaseData.json: file missing"},
        BrokenTableCase{"NotJson", "AuraBaseData.json", "[100,", "[100 ", "AuraBaseData.json: not valid JSON"},
        BrokenTableCase{"StringForFloat", "HunterBaseData.json", "\"basePower\": 10", "\"basePower\": \"10\"",
                        "HunterBaseData.json: hunterInfos[0].basePower: expected a number, found a string"},
        BrokenTableCase{"FractionForInt", "HunterBaseData.json", "\"baseMana\": 100", "\"baseMana\": 100.5",
                        "hunterInfos[0].baseMana: expected an integer, found a number with a fraction"},
        BrokenTableCase{"IntOutOfRange", "DungeonData.json", "\"coolTime\": 600", "\"coolTime\": 3000000000",
                        "DungeonData.json: dungeonInfos[0].coolTime: 3000000000 is out of range"},
        BrokenTableCase{"NegativeOutOfRange", "DungeonData.json", "\"coolTime\": 600", "\"coolTime\": -1e20",
                        "dungeonInfos[0].coolTime: expected an integer"},
        BrokenTableCase{"FloatOutOfRange", "HunterBaseData.json", "\"baseHp\": 100", "\"baseHp\": 1e39",
                        "hunterInfos[0].baseHp: number 1e+39 is out of range"},
        BrokenTableCase{"MissingMember", "StageRelatedData.json", "\"additionalHpValueBoss\": 80,", "",
                        "StageRelatedData.json: additionalHpValueBoss: missing"},
        BrokenTableCase{"UnknownEnumValue", "MonsterBaseData.json", "\"dropType\": 0", "\"dropType\": 5",
                        "monsterInfos[0]._materialInfos[0].dropType: 5 is not a value of Enum_MaterialDropPercentType"},
        BrokenTableCase{"NegativeEnumValue", "StageBgData.json", "{\"stageBgType\": 1", "{\"stageBgType\": -1",
                        "StageBgData.json: normalStageBgInfos[2].stageBgType: -1 is not a value of Enum_StageBgType"},
        BrokenTableCase{"FourGrades", "EquipBaseData.json", "[1, 1.5, 2, 3, 5]", "[1, 1.5, 2, 3]",
                        "EquipBaseData.json: swordEquipInfos[0].multipleByGrade: needs 5 entries"},
        BrokenTableCase{"UnknownTemplate", "MonsterBaseData.json", "\"template\": \"Boss_1\"",
                        "\"template\": \"Boss_9\"", "MonsterBaseData.json: bossInfos[0].template: no template named \"Boss_9\""},
        BrokenTableCase{"UnknownEffect", "AuraBaseData.json", "fx/aura_1", "fx/aura_9",
                        "AuraBaseData.json: auraInfos[0].fxTemplate: no template named \"fx/aura_9\""},
        BrokenTableCase{"NoBoss", "MonsterBaseData.json", "\"dungeonCoinBossInfos\": [{", "\"x\": [{",
                        "dungeonCoinBossInfos: missing"},
        BrokenTableCase{"WrongKindInArray", "EquipBaseData.json", "\"name\": \"Item 1\", \"type\": 2",
                        "\"name\": \"Item 1\", \"type\": 3", "shieldEquipInfos[0].type: is 3, expected 2"},
        BrokenTableCase{"AbilityWithoutBase", "EquipBaseData.json", "\"shieldBaseValue\": [{\"type\": 7",
                        "\"shieldBaseValue\": [{\"type\": 8", "shieldEquipInfos[0].abilityInfoList[0].type: 7 has no base value"},
        BrokenTableCase{"RecipeOfMissingItem", "RecipeBaseData.json", "\"resultEquipInfo\": {\"id\": 1",
                        "\"resultEquipInfo\": {\"id\": 7", "swordRecipeInfos[0].resultEquipInfo: names no item"},
        BrokenTableCase{"EmptySkillThresholds", "SkillBaseData.json", "[10, 20, 30]", "[]",
                        "skillLevelManaData.amount: needs at least one entry"},
        BrokenTableCase{"ZeroSkillThreshold", "SkillBaseData.json", "[10, 20, 30]", "[10, 0]",
                        "skillLevelManaData.amount[1]: must be 1 or more"},
        BrokenTableCase{"MaterialMissing", "MaterialBaseData.json", "\"type\": 7", "\"type\": 6",
                        "materialInfos: has no entry for material type 7"},
        BrokenTableCase{"PassItemMissing", "BattlePassData.json", "\"equipId\": 2", "\"equipId\": 3",
                        "battlePassInfos[1]: names no item"},
        BrokenTableCase{"ObjectExpected", "HunterBaseData.json", "{\"hunterInfos\": [{", "{\"hunterInfos\": [7, {",
                        "hunterInfos[0]: expected an object, found an integer"},
        // Tables that load but leave the game unable to get past its first stage.
        BrokenTableCase{"NoMonsters", "MonsterBaseData.json", "\"monsterInfos\": [", "\"monsterInfos\": [], \"old\": [",
                        "MonsterBaseData.json: monsterInfos: needs at least one entry"},
        BrokenTableCase{"HeroOfZeros", "HunterBaseData.json",
                        "\"basePower\": 10, \"baseHp\": 100, \"baseRecovery\": 2, \"moveSpeed\": 2.5,\n            \"attackSpeed\": 1.25",
                        "\"basePower\": 0, \"baseHp\": 0, \"baseRecovery\": 0, \"moveSpeed\": 0, \"attackSpeed\": 0",
                        "HunterBaseData.json: hunterInfos[0].basePower: must be above 0"},
        BrokenTableCase{"HeroWhoNeverStrikes", "HunterBaseData.json", "\"attackSpeed\": 1.25", "\"attackSpeed\": 0",
                        "hunterInfos[0].attackSpeed: must be above 0"},
        BrokenTableCase{"NoSpawnCap", "StageRelatedData.json", "\"maxActiveMonsterOnStage\": 6",
                        "\"maxActiveMonsterOnStage\": 0", "maxActiveMonsterOnStage: must be 1 or more"}),
    [](const auto& p) { return std::string(p.param.name); });

// The copy is complete and names a known effect, so its repeated id is the only thing to complain
// about. The warning gives the copy's index, 1, while GetAura takes an id.
TEST(GameDataLoader, RepeatedIdWarnsAndFirstWins) {
    TestFolder folder;
    TestTables::WriteAll(folder);
    std::string text = folder.Read("AuraBaseData.json");
    // The first "]}" is the end of the file, because the earlier rebirthLvUpPoint array is
    // followed by a comma. Its two characters give way to a comma, the new row and the same
    // ending.
    text.replace(text.find("]}"), 2,
                 R"(, {"id": 1, "name": "Copy", "unlockLv": 2, "img": "", "fxTemplate": "fx/aura_1"}]})");
    folder.Write("AuraBaseData.json", text);
    engine::Log::ClearRecent();
    auto data = GameDataLoader::LoadGameBaseData(folder.path(), KnownTemplates());
    EXPECT_TRUE(engine::Log::Contains("AuraBaseData.json: auraInfos[1]: repeats 1", engine::LogLevel::Warning));
    EXPECT_EQ(data->auraBaseData.GetAura(1)->name, "Ember");
}

// Loads the same tables twice, before and after Boss_1 is registered. fx/aura_1 is registered in
// neither run, so the second load also shows that these options do not refuse it.
TEST(GameDataLoader, MonsterTemplatesAreCheckedAgainstTheRegistry) {
    TestFolder folder;
    TestTables::WriteAll(folder);
    engine::PrefabRegistry::Clear();
    // These ids cover all of monsterInfos, which leaves bossInfos[0] as the first row with an
    // unknown template.
    for (const char* id : {"MonsterA_1", "MonsterA_2", "MonsterB_1"}) engine::PrefabRegistry::Register(id, [](engine::GameObject&) {});
    try {
        GameDataLoader::LoadGameBaseData(folder.path(), GameDataLoadOptions::WithPrefabRegistry());
        FAIL() << "loaded";
    } catch (const DataLoadError& e) {
        EXPECT_STREQ(e.what(), "MonsterBaseData.json: bossInfos[0].template: no template named \"Boss_1\"");
    }
    engine::PrefabRegistry::Register("Boss_1", [](engine::GameObject&) {});
    EXPECT_NO_THROW(GameDataLoader::LoadGameBaseData(folder.path(), GameDataLoadOptions::WithPrefabRegistry()));
    // The registry outlives the test, so its entries are removed for tests that run later in the
    // same process.
    engine::PrefabRegistry::Clear();
}
