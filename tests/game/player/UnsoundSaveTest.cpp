// Saves that parse but are not a playable record, stages at the top of the range, and a clock moved back
// and forth: each is settled on the way in, never played as it stands.
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "game/characters/Monster.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <climits>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
const std::string kSave(UserData::SaveFileName);

Json DefaultSave() {
    auto text = engine::io::ReadFile(GameHarness::RealAssetDir() / "Velmora" / "cacheUserInfo.dat");
    EXPECT_TRUE(text.has_value());
    return text ? Json::parse(*text) : Json::object();
}

UserData* Record(GameHarness& h) {
    DataManager* data = h.Get<DataManager>();
    return data ? data->Record() : nullptr;
}

}  // namespace

TEST(UnsoundSave, IsMendedToTheNearestPlayableRecordAndLogged) {
    Json save = DefaultSave();
    save["level"] = -3;
    save["currentLevelXp"] = -1;
    save["coin"] = -50;
    save["powerLv"] = 0;
    save["hpLv"] = -1;
    save["stageNum"] = 0;
    save["stageNumMax"] = -7;
    save["currentMaxStage"] = 0;
    save["rebirthPoint"] = -9;
    save["myMaterialInfo"][0]["amount"] = -5;
    save["myDungeonInfo"][0]["remainTime"] = -100;
    auto& slots = save["activeEquipInfoList"];
    slots.erase(slots.begin() + 2, slots.end());  // two slots of six
    auto& decks = save["activeSkillSetInfoList"];
    decks.erase(decks.begin() + 1, decks.end());  // one deck of three
    GameHarness h;
    h.WriteDataFile(kSave, save.dump());
    ASSERT_TRUE(h.Boot());

    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), UserData::SaveFilePath());  // mended, not set aside
    EXPECT_EQ(record->GetLevel(), 1);
    EXPECT_EQ(record->GetCurrentXp(), 0);
    EXPECT_EQ(record->GetCoin(), 0);
    EXPECT_EQ(record->powerLv, 1);
    EXPECT_EQ(record->hpLv, 1);
    EXPECT_EQ(record->StageNum(), 1);
    EXPECT_EQ(record->StageNumMax(), 1);
    EXPECT_EQ(record->CurrentMaxStage(), 1);
    EXPECT_EQ(record->rebirthPoint, 0);
    EXPECT_EQ(record->myMaterialInfo.at(0).amount, 0);
    EXPECT_EQ(record->ActiveEquipInfoList().size(), 6u);
    EXPECT_TRUE(record->ActiveEquipInfoList().at(5).IsEmpty());
    EXPECT_EQ(record->ActiveSkillSetInfoList().size(), 3u);
    EXPECT_GE(record->MyDungeonInfo().at(0).remainTime, 0);
    EXPECT_TRUE(GameHarness::LogContains("Unsound save mended: level -3 raised to 1", engine::LogLevel::Error));
    EXPECT_TRUE(GameHarness::LogContains("Unsound save mended: 2 worn-item slots made 6", engine::LogLevel::Error));
    EXPECT_TRUE(h.DataFilesStartingWith(kSave + ".broken-").empty());
}

TEST(UnsoundSave, AStageAtTheTopOfTheRangeNeitherWrapsNorOverflowsItsMonsters) {
    Json save = DefaultSave();
    save["stageNum"] = INT_MAX;
    save["stageNumMax"] = INT_MAX;
    save["currentMaxStage"] = INT_MAX;
    save["coin"] = INT_MAX;
    GameHarness h;
    h.WriteDataFile(kSave, save.dump());
    ASSERT_TRUE(h.Boot());
    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->StageNum(), UserData::MaxStageNum);
    EXPECT_EQ(record->StageNumMax(), UserData::MaxStageNum);

    // Monsters come on with saturated, not wrapped (negative), values.
    ASSERT_TRUE(h.RunUntil([] { return !engine::FindObjectsOfType<Monster>().empty(); }, 10.0));
    for (Monster* monster : engine::FindObjectsOfType<Monster>()) {
        EXPECT_GT(monster->GetPower(), 0.0f);
        EXPECT_GT(monster->GetRemainHp(), 0.0f);
    }
    // The next stage after the last one is the last one again, and the coins stay at the top.
    record->SetStageNum(record->StageNum() + 1);
    EXPECT_EQ(record->StageNum(), UserData::MaxStageNum);
    record->EarnCoin(1000);
    EXPECT_EQ(record->GetCoin(), INT_MAX);
    for (auto type : {Enum_MaterialDropPercentType::Type_A, Enum_MaterialDropPercentType::Type_B}) {
        const int amount = UtilityFunctions::GenMaterialAmount(type, UserData::MaxStageNum);
        EXPECT_GE(amount, 0);
        EXPECT_LE(amount, 3);
    }
}

// Setting the clock back and then forward again pays only the time really spent away.
TEST(ClockTampering, BackAndForthEarnsNothingExtra) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->MyDungeonInfo().at(0).remainTime = 10000;
    h.Quit();

    ASSERT_TRUE(h.Restart(-86400));  // the clock set back a day
    EXPECT_EQ(Record(h)->offlineRewardTime, 0);
    EXPECT_EQ(Record(h)->MyDungeonInfo().at(0).remainTime, 10000);
    h.Quit();

    ASSERT_TRUE(h.Restart(86400 + 600));  // and forward again: ten minutes after the first quit
    EXPECT_EQ(Record(h)->offlineRewardTime, 600);
    EXPECT_EQ(Record(h)->MyDungeonInfo().at(0).remainTime, 10000 - 600);

    // The same through focus, within one run.
    h.LoseFocus();
    h.AdvanceCalendar(-3600);
    h.RegainFocus();
    EXPECT_EQ(Record(h)->offlineRewardTime, 0);
    h.LoseFocus();
    h.AdvanceCalendar(3600 + 120);
    h.RegainFocus();
    EXPECT_EQ(Record(h)->offlineRewardTime, 120);
}
