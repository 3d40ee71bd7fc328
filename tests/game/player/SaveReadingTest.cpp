// What the player keeps and is told when the save is partly unknown, unreadable, cannot be written, or was
// stamped by a clock far ahead; played through the real start-up, on real files.
#include "engine/core/GameObject.h"
#include "engine/io/AtomicFile.h"
#include "engine/ui/Text.h"
#include "game/player/DataManager.h"
#include "game/player/PlayerNotices.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;
const std::string kSave(UserData::SaveFileName);
const std::string kBackup(UserData::BackupFileName);
const std::string kBanner = "NoticeCanvas/Notice";

Json DefaultSave() {
    auto text = engine::io::ReadFile(GameHarness::RealAssetDir() / "Velmora" / "cacheUserInfo.dat");
    EXPECT_TRUE(text.has_value());
    return text ? Json::parse(*text) : Json::object();
}

UserData* Record(GameHarness& h) {
    DataManager* data = h.Get<DataManager>();
    return data ? data->Record() : nullptr;
}

/// The banner's message when it is on the screen, else "".
std::string BannerShows(GameHarness& h) {
    h.Frame();
    engine::GameObject* strip = h.Find(kBanner);
    if (strip == nullptr || !strip->activeInHierarchy()) return {};
    engine::GameObject* message = h.Find(kBanner + "/Message");
    auto* text = message ? message->GetComponent<engine::ui::Text>() : nullptr;
    return text && message->activeInHierarchy() ? text->text() : std::string("<no text>");
}

/// A file whose every read fails with EIO: the kernel's view of this process's memory at address 0.
void LinkToUnreadable(GameHarness& h, const std::string& name) {
    fs::create_symlink("/proc/self/mem", h.DataDir() / name);
}

}  // namespace

// A save from a newer version (one more dungeon, an unknown skill, material and item kind, a skill in a deck
// slot this version lacks) loses those entries and nothing else; the file as it was stays aside and the
// player is told once.
TEST(SaveReading, AnUnknownEntryCostsThatEntryAloneAndThePlayerIsToldOnce) {
    Json save = DefaultSave();
    save["stageNum"] = 52;
    save["stageNumMax"] = 52;
    save["currentMaxStage"] = 52;
    save["myDungeonInfo"].push_back({{"type", 6}, {"remainTime", 300}, {"remainRvCount", 2}});
    save["mySkillList"].push_back({{"type", 13}, {"level", 2}, {"point", 0}});
    save["myMaterialInfo"].push_back({{"type", 8}, {"amount", 40}});
    Json futureItem = save["myEquipList"][0];
    futureItem["type"] = 6;
    futureItem["myId"] = 99;
    save["myEquipList"].push_back(futureItem);
    save["activeSkillSetInfoList"][0]["types"][1] = 13;
    const std::size_t items = save["myEquipList"].size() - 1;
    const std::string original = save.dump();

    GameHarness h;
    h.WriteDataFile(kSave, original);
    ASSERT_TRUE(h.Boot());
    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), UserData::SaveFilePath());
    EXPECT_EQ(record->StageNum(), 52);
    EXPECT_EQ(record->MyDungeonInfo().size(), 6u);
    EXPECT_EQ(record->MySkillList().size(), 12u);
    EXPECT_EQ(record->myMaterialInfo.size(), 8u);
    EXPECT_EQ(record->MyEquipList().size(), items);
    EXPECT_EQ(record->ActiveSkillSetInfoList().at(0).types[0], Enum_SkillType::CuttingSoul);
    EXPECT_EQ(record->ActiveSkillSetInfoList().at(0).types[1], Enum_SkillType::None);
    EXPECT_TRUE(GameHarness::LogContains("Save entry set aside: cacheUserInfo.dat: myDungeonInfo[6].type: 6 is not",
                                         engine::LogLevel::Error));
    const auto aside = h.DataFilesStartingWith(kSave + ".broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(h.ReadDataFile(aside[0]), original);

    EXPECT_EQ(BannerShows(h), "Some of your save could not be read and was set aside; your progress is kept.");
    h.Advance(6.0);
    EXPECT_EQ(BannerShows(h), "");
    // The next start reads what this one saved: nothing more to set aside, nothing more to say.
    ASSERT_TRUE(h.Restart(60));
    EXPECT_EQ(Record(h)->StageNum(), 52);
    EXPECT_EQ(BannerShows(h), "");
    EXPECT_EQ(h.DataFilesStartingWith(kSave + ".broken-").size(), 1u);
}

// A save and a backup that cannot be read (a read error, a folder) no longer hold start-up on the title:
// the game starts from the default save and says so.
TEST(SaveReading, AnUnreadableSaveAndBackupStartFromTheDefaultSave) {
    GameHarness h;
    LinkToUnreadable(h, kSave);
    fs::create_directories(h.DataDir() / kBackup / "inside");
    ASSERT_TRUE(h.Boot());
    ASSERT_NE(Record(h), nullptr);
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), DataManager::DefaultSavePath());
    EXPECT_EQ(Record(h)->StageNum(), 1);
    EXPECT_EQ(BannerShows(h), PlayerNotices::SaveSetAside());
    EXPECT_EQ(h.DataFilesStartingWith(kSave + ".broken-").size(), 1u);
    EXPECT_TRUE(GameHarness::LogContains("File could not be read : ", engine::LogLevel::Error));
}

// A save too large to be one is refused before it is read, and the game goes on from the backup.
TEST(SaveReading, ASaveOfTwoHundredThousandItemsIsRefusedAtOnce) {
    Json backup = DefaultSave();
    backup["stageNum"] = 46;
    Json save = backup;
    save["stageNum"] = 52;
    Json& items = save["myEquipList"];
    for (int i = 0; i < 200'000; ++i) items.push_back({{"id", 1}, {"type", 1}});
    GameHarness h;
    h.WriteDataFile(kSave, save.dump());
    h.WriteDataFile(kBackup, backup.dump());
    ASSERT_TRUE(h.Boot());
    EXPECT_EQ(Record(h)->StageNum(), 46);
    EXPECT_TRUE(GameHarness::LogContains("myEquipList: 200002 entries, more than the 30000 it may hold"));
}

// A save that cannot be written says so on the screen, changes nothing on disk, and the next save tries
// again: the disk full (the file-size limit stands in for it), then a folder where the file should be.
TEST(SaveReading, AFailedSaveIsShownAndTriedAgainAtTheNextSave) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.LoseFocus();
    h.RegainFocus();
    const std::string before = h.ReadDataFile(kSave).value_or("");
    ASSERT_FALSE(before.empty());
    Record(h)->SetQvUid("progress since the last save");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    h.LoseFocus();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    h.RegainFocus();
    EXPECT_EQ(BannerShows(h), "Progress could not be saved: the disk is full");
    EXPECT_EQ(PlayerNotices::SaveFailed(ENOSPC), "Progress could not be saved: the disk is full");
    EXPECT_EQ(PlayerNotices::SaveFailed(EROFS), "Progress could not be saved: the game's folder is read-only");
    EXPECT_EQ(h.ReadDataFile(kSave), before);
    EXPECT_TRUE(h.DataFilesStartingWith(kSave + ".tmp").empty());

    h.Advance(6.0);
    fs::remove(h.DataDir() / kSave);
    fs::create_directories(h.DataDir() / kSave / "inside");
    h.LoseFocus();
    h.RegainFocus();
    EXPECT_EQ(BannerShows(h), "Progress could not be saved: the storage refused it");

    fs::remove_all(h.DataDir() / kSave);
    h.Advance(6.0);
    h.LoseFocus();
    h.RegainFocus();
    EXPECT_EQ(BannerShows(h), "");
    const auto saved = UserData::FromJsonText(h.ReadDataFile(kSave).value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->QvUid(), "progress since the last save");
}

// One start with the clock far ahead (the year 2100) pays nothing and moves no timer; once the clock is
// right again time away counts as before, not as none for decades.
TEST(SaveReading, AClockFarAheadPaysNothingAndHealsWhenRight) {
    constexpr std::int64_t kToTheYear2100 = 2'340'000'000LL;  // 2026 to 2100, about
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->MyDungeonInfo().at(0).remainTime = 10000;
    const std::int64_t latest = Record(h)->latestSeenDate;
    h.Quit();

    ASSERT_TRUE(h.Restart(kToTheYear2100));
    EXPECT_EQ(Record(h)->offlineRewardTime, 0);
    EXPECT_EQ(Record(h)->MyDungeonInfo().at(0).remainTime, 10000);
    EXPECT_LT(Record(h)->latestSeenDate - latest, 60);
    h.Quit();

    ASSERT_TRUE(h.Restart(-kToTheYear2100 + 600));  // the clock right again
    EXPECT_EQ(Record(h)->offlineRewardTime, 0);
    EXPECT_LE(Record(h)->latestSeenDate, h.NowUnixSeconds());
    h.Quit();
    ASSERT_TRUE(h.Restart(600));
    EXPECT_EQ(Record(h)->offlineRewardTime, 600);
    EXPECT_EQ(Record(h)->MyDungeonInfo().at(0).remainTime, 10000 - 600);
}

TEST(SaveReading, AStampAtTheEndOfTimeHealsOnLoad) {
    Json save = DefaultSave();
    save["latestSeenDate"] = INT64_MAX;
    save["lastUpdatedDate"] = INT64_MAX;
    GameHarness h;
    h.WriteDataFile(kSave, save.dump());
    ASSERT_TRUE(h.Boot());
    EXPECT_LE(Record(h)->latestSeenDate, h.NowUnixSeconds());
    EXPECT_TRUE(GameHarness::LogContains("Unsound save mended: date stamps beyond the clock lowered to now"));
    h.Quit();
    ASSERT_TRUE(h.Restart(900));
    EXPECT_EQ(Record(h)->offlineRewardTime, 900);
}

// Levels at the top of the range come down to the highest a save may hold, negative statistics to zero,
// and the amounts built from them stay within their types.
TEST(SaveReading, LevelsAndStatisticsOutOfRangeAreMended) {
    Json save = DefaultSave();
    save["rebirthLv"] = INT_MAX;
    save["powerLv"] = INT_MAX;
    save["level"] = INT_MAX;
    for (Json& skill : save["mySkillList"]) skill["level"] = INT_MAX;
    save["myStatisticsInfo"]["killCount"] = -1;
    save["myStatisticsInfo"]["coinByKill"] = INT64_MAX;
    save["myStatisticsInfo"]["coinByDungeon"] = INT64_MAX;
    save["myStatisticsInfo"]["coinByOther"] = -5;
    GameHarness h;
    h.WriteDataFile(kSave, save.dump());
    ASSERT_TRUE(h.Boot());
    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->rebirthLv, UserData::MaxLevel);
    EXPECT_LE(record->powerLv, INT_MAX / 100);  // its price stays an int
    EXPECT_EQ(record->GetLevel(), UserData::MaxLevel);
    for (const MySkillInfo& skill : record->MySkillList()) EXPECT_EQ(skill.level, UserData::MaxLevel);
    EXPECT_EQ(record->myStatisticsInfo.killCount, 0);
    EXPECT_EQ(record->myStatisticsInfo.coinByOther, 0);
    EXPECT_EQ(record->myStatisticsInfo.TotalCoinsEarned(), INT64_MAX);
    // The hero's power and a skill's damage at those levels are far beyond an int: shown at its limit.
    const float damage = record->GetSkillDamagePercent(Enum_SkillType::CuttingSoul) * record->TotalPower();
    EXPECT_GT(damage, 2.2e9f);
    EXPECT_EQ(SaturatingMath::ToInt(damage), INT_MAX);
    EXPECT_EQ(SaturatingMath::ToInt(-1e30), INT_MIN);
    EXPECT_EQ(SaturatingMath::ToInt(0.0 / 0.0), 0);
    EXPECT_EQ(SaturatingMath::ToInt(-7.9), -7);
    h.Advance(3.0);  // and the battle plays on them
    EXPECT_TRUE(h.InGame());
}
