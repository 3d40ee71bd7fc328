/*
 * Checks that a player record survives the trip to JSON text and back, and how reading and saving
 * treat bad or unusual input. Most tests feed a text to FromJsonText, then inspect the record or
 * write it again with ToJsonText; FullSave is the rich sample several of them share.
 * UserData::Fields visits the stored fields by name and in order, which lets the tests compare
 * whole records without listing members. A fault in a plain member refuses the whole text with an
 * error, while an unreadable list entry is only reported in a separate list. The disk tests
 * redirect the data path to a TestFolder, and one fixes the clock, so both settings are put back
 * at the end.
 */
#include "game/player/UserData.h"

#include "game/model/ModelJson.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/UtcClock.h"

#include "tests/game/TestFolder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <type_traits>
#include <vector>

namespace {

/// Names of the persisted fields whose values differ between two records (same field lists, same order).
std::vector<std::string> DifferingFields(const UserData& a, const UserData& b) {
    // Fields visits one record at a time, so the addresses of b's fields are gathered first and
    // then paired by position while a is visited. They stay valid because b outlives the call.
    std::vector<const void*> other;
    UserData::Fields(b, [&](const char*, const auto& field) { other.push_back(&field); });
    std::vector<std::string> diffs;
    std::size_t i = 0;
    UserData::Fields(a, [&](const char* name, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        // Casting back from void is sound only because both visits yield the same type at the same
        // position. The comparison needs just operator==, so a NaN float would be reported as
        // differing even from its own copy.
        if (!(field == *static_cast<const T*>(other[i++]))) diffs.push_back(name);
    });
    return diffs;
}

// The names come from the visit and not from the values, so an empty record is enough to collect
// them. The result serves both as the expected order in the text and as the full list of
// differences.
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    UserData probe;
    UserData::Fields(probe, [&](const char* name, const auto&) { names.push_back(name); });
    return names;
}

// Every member with a value that differs from zero, in the stored order.
constexpr const char* FullSave = R"({
  "qv_uid": "플레이어-7",
  "level": 12, "currentLevelXp": 33, "coin": 123456, "cash": 7,
  "powerLv": 4, "hpLv": 5, "recoveryLv": 6,
  "stageNum": 27, "stageNumMax": 41, "currentMaxStage": 30,
  "myHeroList": [{"id": 1, "basePower": 10.5, "baseHp": 150, "baseRecovery": 2, "moveSpeed": 2.5,
                  "attackSpeed": 1.25, "criticalMultiple": 0.5, "criticalPercent": 10, "baseMana": 100}],
  "myEquipList": [{"id": 3, "myId": 9, "type": 1, "level": 11, "grade": 4,
                   "finalAbilityInfoList": [{"type": 1, "affectedByLevel": false, "value": 0.1}]}],
  "mySkillList": [{"type": 2, "level": 3, "point": 4}],
  "activeHunterInfo": {"id": 2, "basePower": 1, "baseHp": 2, "baseRecovery": 3, "moveSpeed": 4,
                       "attackSpeed": 5, "criticalMultiple": 6, "criticalPercent": 7, "baseMana": 8},
  "activeSkillSetInfoList": [{"types": [1, 2, 0, 12]}, {"types": [0, 0, 0, 0]}, {"types": [3, 0, 0, 0]}],
  "activeSkillIndex": 2,
  "activeEquipInfoList": [{"id": -1, "myId": 0, "type": 0, "level": 0, "grade": 0, "finalAbilityInfoList": []}],
  "myMaterialInfo": [{"type": 7, "amount": 99}],
  "autoSkillTime": 600,
  "myDungeonInfo": [{"type": 5, "remainTime": 1200, "remainRvCount": 4}],
  "totalHp": 1234.5, "totalRecovery": 3.25, "totalPower": 99.75, "totalAttackSpeed": 1.3333334,
  "totalCriticalMultiple": 0.7, "totalCriticalPercent": 12.5, "totalMoveSpeed": 3.3,
  "volumeBGM": 0.8, "volumeSFX": 0.35,
  "coinAdIntervalTime": 1100, "rebirthLv": 3, "rebirthPoint": 45,
  "activeMyAuraInfo": {"id": 2},
  "currentBattlePassKillCount": 17, "nextBattlePassIdx": 5, "myBattlePassRewardIdx": [0, 1, 2, 4],
  "isOverStage10": true, "isOverStage20": true, "isOverStage30": true,
  "lastUpdatedDate": 4102444800, "offlineRewardTime": 43200,
  "_equipIncreaseId": 88,
  "myStatisticsInfo": {"playSeconds": 90061, "killCount": 5000, "bossKillCount": 4, "deathCount": 12,
                       "dungeonRunCount": 6, "rebirthCount": 1, "skillCastCount": 9, "coinByKill": 3000000000, "coinByDungeon": 20,
                       "coinByCoinBonus": 30, "coinByOfflineReward": 40, "coinByBattlePass": 50, "coinByOther": 60},
  "latestSeenDate": 4102444900,
  "myDungeonRunInfo": {"state": 3, "type": 1, "byAdvert": true, "bossKills": 2, "rewardCoin": 15,
                       "rewardMaterial": [{"type": 2, "amount": 8}], "rewardSkill": [{"type": 11, "point": 6}]}
})";

}  // namespace

// Reads FullSave, writes it and reads it again, so a field lost or altered on either side shows up
// by name in DifferingFields.
TEST(UserDataSave, EveryFieldRoundTrips) {
    std::string error;
    const auto read = UserData::FromJsonText(FullSave, &error);
    ASSERT_TRUE(read) << error;
    // A few fields through their accessors, then all of them field by field.
    EXPECT_EQ(read->QvUid(), "플레이어-7");
    EXPECT_EQ(read->GetCoin(), 123456);
    EXPECT_EQ(read->StageNumMax(), 41);
    // Enumerations are stored as integers: 2 reads as Third, 4 as Epic, 5 as CRAFT_DEF and 12 as
    // DivineCharge.
    EXPECT_EQ(read->activeSkillIndex, Enum_SkillNavi::Third);
    EXPECT_EQ(read->myEquipList.at(0).grade, Enum_Grade::Epic);
    // The comparison is exact on purpose: the text 0.1 has to become the very float 0.1f, not
    // something merely close to it.
    EXPECT_EQ(read->myEquipList.at(0).finalAbilityInfoList.at(0).value, 0.1f);
    EXPECT_EQ(read->MyDungeonInfo().at(0).type, DungeonType::CRAFT_DEF);
    EXPECT_EQ(read->TotalAttackSpeed(), 1.3333334f);
    // 4102444800 is above the signed 32-bit limit of 2147483647, so this fails if the stamp is
    // ever narrowed to an int.
    EXPECT_EQ(read->lastUpdatedDate, 4102444800LL);
    EXPECT_EQ(read->activeSkillSetInfoList.at(0).types[3], Enum_SkillType::DivineCharge);

    const std::string written = read->ToJsonText();
    const auto again = UserData::FromJsonText(written, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(DifferingFields(*read, *again), std::vector<std::string>{});
    // Writing the re-read record must give the same text, so repeated load and save cycles cannot
    // slowly change a file.
    EXPECT_EQ(again->ToJsonText(), written);

    // Nothing was left at zero by mistake: every field differs from a new record.
    std::vector<std::string> all = FieldNames();
    // A field missing from FullSave would equal its default and drop out of this list. Whoever
    // adds a stored field must therefore give it a non-default value in the sample as well.
    EXPECT_EQ(DifferingFields(*read, UserData()), all);
}

// Searches the written text for each name in the order Fields gives and requires the positions to
// rise.
TEST(UserDataSave, MembersAreWrittenInDeclaredOrder) {
    const std::string text = UserData::FromJsonText(FullSave)->ToJsonText();
    std::size_t last = 0;
    for (const std::string& name : FieldNames()) {
        // The line break and the two-space indent tie the match to a top-level member; the "level"
        // of a skill or an item sits deeper and is not found. The first member starts at offset 1,
        // just after the brace, so it still passes the check against the initial 0.
        const auto at = text.find("\n  \"" + name + "\": ");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    // The literal count makes adding or removing a stored field a deliberate step, since
    // FieldNames alone would follow the change silently.
    EXPECT_EQ(FieldNames().size(), 46u);
    EXPECT_EQ(text.find("LastEarnCoin"), std::string::npos);
    // Nested records too: AbilityInfo as type, affectedByLevel, value.
    const auto type = text.find("\"type\": 1,\n", text.find("finalAbilityInfoList"));
    // Each search starts at the previous hit. If the order were wrong, a later member would come
    // back as npos and one of the checks below would fail.
    const auto affected = text.find("\"affectedByLevel\": false", type);
    // The line break right after 0.1, with no comma, shows that value is the last member of its
    // object.
    const auto value = text.find("\"value\": 0.1\n", affected);
    EXPECT_LT(type, affected);
    EXPECT_LT(affected, value);
    // npos is the largest size_t, so a missing value would pass the less-than check above; this
    // line catches it.
    EXPECT_NE(value, std::string::npos);
    // Enumerations are their integers.
    EXPECT_NE(text.find("\"grade\": 4"), std::string::npos);
    EXPECT_NE(text.find("\"activeSkillIndex\": 2"), std::string::npos);
    // UTF-8 without a byte-order mark.
    EXPECT_EQ(text.front(), '{');
    EXPECT_NE(text.find("\"qv_uid\": \"플레이어-7\""), std::string::npos);
}

// An empty nested record is still written out member by member, and an empty list as [], so the
// layout of the file does not depend on how far the player has come.
TEST(UserDataSave, EmptyRecordFieldsAreObjectsOfZeros) {
    const std::string text = UserData().ToJsonText();
    EXPECT_NE(text.find("\"activeMyAuraInfo\": {\n    \"id\": 0\n  }"), std::string::npos) << text;
    // A float of zero is written as 0.0 while the integer id is a bare 0.
    EXPECT_NE(text.find("\"activeHunterInfo\": {\n    \"id\": 0,\n    \"basePower\": 0.0,"), std::string::npos);
    EXPECT_NE(text.find("\"myDungeonInfo\": [],"), std::string::npos);
    // And null, as another writer might put it, reads as the empty record.
    const auto read = UserData::FromJsonText(R"({"activeMyAuraInfo": null, "activeHunterInfo": null})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->activeMyAuraInfo.id, 0);
}

// Covers both directions of format change: a text with fewer members than the record, and one with
// members the record does not have.
TEST(UserDataSave, MissingMembersStayZeroAndUnknownOnesAreIgnored) {
    // The recent log is shared between tests, so it is emptied first; the loop at the end must see
    // only what this read logged.
    engine::Log::ClearRecent();
    const auto read = UserData::FromJsonText(
        R"({"level": 3, "futureFeature": {"a": [1, 2]}, "myEquipList": [{"id": 5, "extra": true}]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level, 3);
    EXPECT_EQ(read->GetCoin(), 0);
    EXPECT_EQ(read->StageNum(), 0);
    EXPECT_TRUE(read->MyDungeonInfo().empty());
    EXPECT_FALSE(read->isOverStage10);
    // The unknown member "extra" must not cost the entry that carries it.
    ASSERT_EQ(read->myEquipList.size(), 1u);
    EXPECT_EQ(read->myEquipList[0].id, 5);
    EXPECT_EQ(read->myEquipList[0].grade, Enum_Grade::Common);
    // Skipping unknown members has to stay quiet: an entry above Info level would mean a harmless
    // difference was reported as a problem.
    for (const auto& e : engine::Log::Recent()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
}

// One text that must be refused, with the test's name and a piece of the error it must produce.
struct BadSaveCase {
    const char* name;
    const char* text;
    const char* message;
};

class BadSave : public ::testing::TestWithParam<BadSaveCase> {};

TEST_P(BadSave, IsRefusedNamingTheMember) {
    std::string error;
    EXPECT_FALSE(UserData::FromJsonText(GetParam().text, &error));
    // The match is a substring, so a case may give the whole message with the file name in front
    // or only the part that names the member.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Values are not converted between kinds: the string "5" is no integer, 1.5 is not cut to 1, and
// the number 1 is not true. 2147483648 is one above the largest int and is refused rather than
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSave,
    ::testing::Values(
        BadSaveCase{"NotJson", R"({"level": 3,)", "cacheUserInfo.dat: not valid JSON"},
        BadSaveCase{"Empty", "", "cacheUserInfo.dat: not valid JSON"},
        BadSaveCase{"NotAnObject", "[1, 2]", "cacheUserInfo.dat: expected a JSON object"},
        BadSaveCase{"StringForInt", R"({"coin": "5"})", "cacheUserInfo.dat: coin: expected an integer, found a string"},
        BadSaveCase{"FractionForInt", R"({"lastUpdatedDate": 1.5})", "lastUpdatedDate: expected an integer"},
        BadSaveCase{"IntTooLarge", R"({"coin": 2147483648})", "coin: 2147483648 is out of range"},
        BadSaveCase{"NumberForBool", R"({"isOverStage10": 1})", "isOverStage10: expected true/false"}),
    [](const auto& p) { return std::string(p.param.name); });

// A list entry of a kind this version does not know (a newer version's, a damaged one) costs that entry
// alone: the rest of the list and of the record reads on. Worn slots and deck slots keep their places.
TEST(UserDataSave, AnEntryThatDoesNotReadIsSetAsideAlone) {
    std::string error;
    std::vector<std::string> setAside;
    // Seven entries here cannot be read: item grade 9, skill 99, material 77, dungeon 6, the deck
    // slot holding 13, the deck with three slots and the worn item of type 42.
    const auto read = UserData::FromJsonText(
        R"({"stageNum": 52,
            "myEquipList": [{"id": 1, "myId": 1, "grade": 9}, {"id": 2, "myId": 2, "type": 5, "grade": 1}],
            "mySkillList": [{"type": 99, "level": 3}, {"type": 1, "level": 4}],
            "myMaterialInfo": [{"type": 1, "amount": 5}, {"type": 77, "amount": 9}],
            "myDungeonInfo": [{"type": 0, "remainTime": 10}, {"type": 6, "remainTime": 20}],
            "activeSkillSetInfoList": [{"types": [1, 13, 2, 0]}, {"types": [0, 0, 0]}, {"types": [3, 0, 0, 0]}],
            "activeEquipInfoList": [{"id": 1, "myId": 1, "type": 1}, {"id": 3, "myId": 3, "type": 42},
                                    {"id": 2, "myId": 2, "type": 5}],
            "myStatisticsInfo": {"killCount": 7}})",
        &error, &setAside);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->StageNum(), 52);
    // In plain lists the bad entry is removed and later ones move up, so the item with myId 2 now
    // stands at index 0.
    ASSERT_EQ(read->myEquipList.size(), 1u);
    EXPECT_EQ(read->myEquipList[0].myId, 2);
    ASSERT_EQ(read->mySkillList.size(), 1u);
    EXPECT_EQ(read->mySkillList[0].level, 4);
    ASSERT_EQ(read->myMaterialInfo.size(), 1u);
    EXPECT_EQ(read->myMaterialInfo[0].amount, 5);
    ASSERT_EQ(read->MyDungeonInfo().size(), 1u);
    EXPECT_EQ(read->MyDungeonInfo()[0].remainTime, 10);
    // The unknown skill's slot is empty, the short deck is an empty deck, the third deck is whole.
    ASSERT_EQ(read->activeSkillSetInfoList.size(), 3u);
    using S = Enum_SkillType;
    // Slot 1 held the unknown 13 and becomes None; closing the gap instead would move SoulBlade to
    // another slot of the deck.
    EXPECT_EQ(read->activeSkillSetInfoList[0].types, (std::array{S::CuttingSoul, S::None, S::SoulBlade, S::None}));
    EXPECT_EQ(read->activeSkillSetInfoList[1], MySkillSetInfo{});
    EXPECT_EQ(read->activeSkillSetInfoList[2].types[0], S::ShadowBlade);
    // The unreadable worn item leaves its slot empty; the ring after it stays in its place.
    ASSERT_EQ(read->activeEquipInfoList.size(), 3u);
    // Position matters in this list, so the bad entry becomes an empty item instead of being
    // erased.
    EXPECT_TRUE(read->activeEquipInfoList[1].IsEmpty());
    EXPECT_EQ(read->activeEquipInfoList[2].myId, 2);
    EXPECT_EQ(read->myStatisticsInfo.killCount, 7);
    ASSERT_EQ(setAside.size(), 7u);  // one line for each entry, in file order
    EXPECT_NE(setAside[0].find("myEquipList[0].grade: 9 is not a value of Enum_Grade"), std::string::npos);
    // Index 2 is the deck slot although the text above lists materials and dungeons before the
    // decks: the reports follow the record's stored order, not the order of the input text.
    EXPECT_NE(setAside[2].find("activeSkillSetInfoList[0].types[1]: 13 is not a value"), std::string::npos);
    EXPECT_NE(setAside[3].find("activeSkillSetInfoList[1].types: expected 4 entries, found 3"), std::string::npos);
}

// A list longer than any save holds is refused at once, before its entries are read.
TEST(UserDataSave, AListLongerThanASaveHoldsIsRefused) {
    // Builds an object with a single list member that repeats the same entry, with a comma before
    // each entry but the first.
    auto list = [](const char* member, int entries, const char* entry) {
        std::string text = std::string("{\"") + member + "\": [";
        for (int i = 0; i < entries; ++i) text += (i ? "," : "") + std::string(entry);
        return text + "]}";
    };
    std::string error;
    // The limit is inclusive: 256 entries pass and 257 do not. The entries are empty objects,
    // which are readable, so only the count can cause the refusal.
    EXPECT_TRUE(UserData::FromJsonText(list("myDungeonInfo", 256, "{}"), &error)) << error;
    EXPECT_FALSE(UserData::FromJsonText(list("myDungeonInfo", 257, "{}"), &error));
    EXPECT_NE(error.find("myDungeonInfo: 257 entries, more than the 256 it may hold"), std::string::npos) << error;
    // This case and the next show only that such lengths are refused; they do not fix the exact
    // limit of either list.
    EXPECT_FALSE(UserData::FromJsonText(list("myEquipList", 200'000, R"({"id":1})"), &error));
    EXPECT_FALSE(UserData::FromJsonText(list("myBattlePassRewardIdx", 10'001, "1"), &error));
    // Limits belong to the member: decks stop at 16, far below the 256 allowed for dungeons.
    EXPECT_TRUE(UserData::FromJsonText(list("activeSkillSetInfoList", 16, R"({"types":[0,0,0,0]})"), &error));
    EXPECT_FALSE(UserData::FromJsonText(list("activeSkillSetInfoList", 17, R"({"types":[0,0,0,0]})"), &error));
}

TEST(UserDataSave, FloatsReadBackToTheSameFloat) {
    // Mixes values that need many digits with the extremes of the range. 16777217 is 2^24 + 1,
    // which a float cannot hold, so the literal is already rounded to 16777216 before it is
    // written.
    const float values[] = {0.1f, 1.0f / 3.0f, 1e-7f, FLT_MAX, -FLT_MIN, 16777217.0f, -0.0f, 123456.789f};
    for (float v : values) {
        UserData user;
        user.volumeBGM = v;
        const std::string text = user.ToJsonText();
        const auto read = UserData::FromJsonText(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->volumeBGM, v) << text;
        // -0.0f equals 0.0f under ==, so a lost sign would slip past the check above.
        EXPECT_EQ(std::signbit(read->volumeBGM), std::signbit(v));
    }
    UserData user;
    user.volumeSFX = 0.1f;
    // 0.1f widened to double prints as 0.10000000149..., so the writer has to choose digits for
    // the float itself.
    EXPECT_NE(user.ToJsonText().find("\"volumeSFX\": 0.1,"), std::string::npos);  // the short form
}

// The bytes 0xff and 0xfe never occur in UTF-8. Only the first two characters are compared,
// because the invalid bytes are replaced in writing and do not come back as they were.
TEST(UserDataSave, TextThatIsNotUtf8IsStillWritten) {
    UserData user;
    user.SetQvUid(std::string("id\xff\xfe", 4));
    const auto read = UserData::FromJsonText(user.ToJsonText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->QvUid().substr(0, 2), "id");
}

// The save is written straight to text; its bytes must stay those of the JSON tree's own dump.
TEST(UserDataSave, TextIsByteForByteTheJsonTreesDump) {
    // Builds the reference text: two-space indent, non-ASCII letters left unescaped, and invalid
    // UTF-8 replaced where the default handler would throw.
    const auto treeDump = [](const UserData& user) {
        ModelJson::Json j;
        ModelJson::Write(j, user);
        return j.dump(2, ' ', false, ModelJson::Json::error_handler_t::replace);
    };
    UserData full = *UserData::FromJsonText(FullSave);
    EXPECT_EQ(full.ToJsonText(), treeDump(full));
    EXPECT_EQ(UserData().ToJsonText(), treeDump(UserData()));

    // Covers the empty string, characters that need escaping, control characters, invalid bytes
    // and a three-byte character cut after its second byte.
    const std::string names[] = {"",          "plain",       "quote\" and \\ slash", "tab\tnew\nline\x01\x1f\x7f",
                                 "플레이어-7", "bad\xff\xfe", "cut\xed\x95",          "/slash/"};
    // NaN and infinity have no form in JSON and the tree dumps them as null, so the direct writer
    // must do the same.
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, 1e20f, 1e-7f, FLT_MAX, -FLT_MIN, NAN, INFINITY, 123456.789f};
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        UserData user = full;
        // There are eleven floats and eight names, so the names start again from the ninth float
        // on.
        user.SetQvUid(names[i % std::size(names)]);
        user.volumeBGM = floats[i];
        // LLONG_MIN has no positive counterpart in the same type, so a writer that simply negates
        // before printing digits would overflow.
        user.lastUpdatedDate = i % 2 == 0 ? LLONG_MIN : LLONG_MAX;
        // An empty list inside an otherwise full record checks the short [] form between filled
        // neighbours.
        user.myEquipList.clear();
        EXPECT_EQ(user.ToJsonText(), treeDump(user)) << i;
    }
}

// Saves three times into a fresh folder and follows which content ends up in the save file and
// which in its .bak copy.
TEST(UserDataSave, SaveWritesTheFileAndKeepsThePreviousGoodOne) {
    TestFolder folder;
    // Set before the first save, so that the files land in the test folder and not in the real
    // data directory.
    engine::Paths::SetPersistentDataPath(folder.path());
    engine::Log::ClearRecent();

    UserData user;
    user.level = 1;
    ASSERT_TRUE(user.SaveDataToTextFile());
    EXPECT_TRUE(engine::Log::Contains("Save User Data"));
    EXPECT_EQ(UserData::SaveFilePath(), folder.path() / "cacheUserInfo.dat");
    const std::string first = folder.Read("cacheUserInfo.dat");
    // The first save has no earlier file to keep, so no backup may appear.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cacheUserInfo.dat.bak"));

    user.level = 2;
    ASSERT_TRUE(user.SaveDataToTextFile());
    // The second save keeps the text it replaces: level 1 is now in the .bak file and level 2 in
    // the save.
    EXPECT_EQ(folder.Read("cacheUserInfo.dat.bak"), first);
    EXPECT_EQ(UserData::FromJsonText(folder.Read("cacheUserInfo.dat"))->level, 2);

    // A damaged save is not allowed to replace the good backup.
    folder.Write("cacheUserInfo.dat", "{\"level\": ");
    user.level = 3;
    ASSERT_TRUE(user.SaveDataToTextFile());
    // The cut-off text did not become the backup, so level 1 is still there, while the save itself
    // is replaced and holds level 3.
    EXPECT_EQ(folder.Read("cacheUserInfo.dat.bak"), first);
    EXPECT_EQ(UserData::FromJsonText(folder.Read("cacheUserInfo.dat"))->level, 3);
    engine::Paths::Reset();
}

// Takes the save file shipped with the assets through a first start: read it, settle the time
// away, save it and read it back.
TEST(UserDataSave, DefaultSaveStartsANewPlayerAndSavesBackEqual) {
    const auto shipped = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "Velmora" / "cacheUserInfo.dat";
    TestFolder folder;
    // The shipped file is only read; saving goes to the test folder, so the source tree stays
    // unchanged.
    engine::Paths::SetPersistentDataPath(folder.path());
    // With the clock fixed, the stamp checked below can be compared exactly.
    engine::UtcClock::SetFixedUnixSeconds(1'750'000'000);
    engine::Log::ClearRecent();

    std::string error;
    auto user = UserData::FromJsonText(TestFolder::ReadPath(shipped), &error);
    ASSERT_TRUE(user) << error;
    // First start: the never-saved stamp is taken as now, so there is no time away to reward.
    user->UpdateOfflineTimeInfo();
    EXPECT_EQ(user->offlineRewardTime, 0);
    EXPECT_EQ(user->lastUpdatedDate, 1'750'000'000);

    ASSERT_TRUE(user->SaveDataToTextFile());
    const auto back = UserData::FromJsonText(folder.Read("cacheUserInfo.dat"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(DifferingFields(*user, *back), std::vector<std::string>{});
    // A new player's first start must log nothing above Info level.
    for (const auto& e : engine::Log::Recent()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
    engine::UtcClock::UseSystem();
    engine::Paths::Reset();
}
