/*
 * Boots the game inside GameHarness and checks which player record start-up settles on, what gets
 * written back, and when start-up has to stop. The record comes from the save, from the backup
 * when the save does not read, or from the default copy in the assets when there is no backup
 * either. The tests plant files in the data or asset folder before Boot or Restart, or drive the
 * running game through focus changes and quitting. They then compare the record, the files on
 * disk, the scene and the log. The data folder is what carries state from one run to the next, so
 * a file must be in place before the start that should see it.
 */
#include "engine/audio/AudioPackage.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/ui/Text.h"
#include "game/framework/network/NetworkClient.h"
#include "game/framework/network/NetworkCore.h"
#include "game/player/ClearAllSettings.h"
#include "game/player/DataManager.h"
#include "game/scenes/LoginScene.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kSave(UserData::SaveFileName);
const std::string kBackup(UserData::BackupFileName);

// Null when there is no DataManager, so a failed start shows up as a failed assertion instead of a
// crash where the test checks it. The tests ask again after Restart, because that start loads its
// own record.
UserData* Record(GameHarness& h) {
    DataManager* data = h.Get<DataManager>();
    return data ? data->Record() : nullptr;
}

// Reads the stamp straight from the file, without going through UserData. Returns -1 when there is
// no save; text that is not JSON, or that lacks the member, throws and fails the test.
std::int64_t SavedStamp(const GameHarness& h) {
    auto text = h.ReadDataFile(kSave);
    if (!text) return -1;
    return nlohmann::json::parse(*text).at("lastUpdatedDate").get<std::int64_t>();
}

}  // namespace

// Follows a data folder with no save in it: the record is loaded from the assets, and the first
// file appears when focus is lost.
TEST(Startup, FirstStartPlaysTheDefaultCopyAndTheFirstLossOfFocusCreatesTheSave) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    EXPECT_EQ(h.ActiveScene(), "GameScene");
    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), DataManager::DefaultSavePath());
    EXPECT_GE(record->GetLevel(), 1);
    EXPECT_EQ(record->offlineRewardTime, 0);  // the default copy's stamp counts as now
    EXPECT_TRUE(GameHarness::LogContains("Load Data"));
    EXPECT_TRUE(GameHarness::LogContains("CoWaitingForReady is finished"));
    // The login scene is gone; its start-up object lived on into the game scene.
    EXPECT_NE(h.Find("Main Camera"), nullptr);
    EXPECT_NE(h.Find("Canvas"), nullptr);
    EXPECT_NE(h.Find("NetworkTemp"), nullptr);
    EXPECT_NE(h.Find("LoginScene"), nullptr);
    EXPECT_EQ(h.Find("Title"), nullptr);  // the login screen went with its scene
    EXPECT_TRUE(GameHarness::LogContains("ms to the first frame of the game scene"));

    // Has to be checked before LoseFocus: it shows that booting and playing on the default copy
    // wrote no save by itself.
    EXPECT_FALSE(h.DataFileExists(kSave));
    h.LoseFocus();
    ASSERT_TRUE(h.DataFileExists(kSave));
    auto saved = UserData::FromJsonText(h.ReadDataFile(kSave).value_or(""));
    ASSERT_TRUE(saved.has_value());
    // The stamp is the harness clock at the moment of writing, the value that the next start or
    // return of focus measures the time away from.
    EXPECT_EQ(saved->lastUpdatedDate, h.NowUnixSeconds());
    EXPECT_EQ(saved->GetLevel(), record->GetLevel());
}

TEST(Startup, TheNextStartContinuesFromTheSaveAndCountsTheTimeAway) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->SetCoin(1234);
    h.Quit();  // quitting writes the save
    ASSERT_TRUE(h.DataFileExists(kSave));

    // The argument is the number of seconds the calendar moves between the two runs, so a save
    // stamped at T is loaded at T + 3600 and yields 3600 seconds away.
    ASSERT_TRUE(h.Restart(3600));
    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), UserData::SaveFilePath());
    EXPECT_EQ(record->GetCoin(), 1234);
    EXPECT_EQ(record->offlineRewardTime, 3600);

    // Away longer than the cap pays the cap, up to the longest leap a clock is trusted with.
    ASSERT_TRUE(h.Restart(UserData::ClockLeapSeconds));
    EXPECT_EQ(Record(h)->offlineRewardTime, UserData::OfflineRewardTimeMax);

}

// Time away is counted within one run too: the loss of focus stamps the record at T, the calendar
// moves to T + 600, and the return of focus takes the difference.
TEST(Startup, RegainingFocusCountsTheTimeSinceTheLossOfFocus) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.LoseFocus();
    h.AdvanceCalendar(600);
    h.RegainFocus();
    EXPECT_EQ(Record(h)->offlineRewardTime, 600);
}

TEST(Startup, TwoLossesOfFocusWriteTheFileTwiceWithFreshStamps) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.LoseFocus();
    const std::int64_t first = SavedStamp(h);
    EXPECT_EQ(first, h.NowUnixSeconds());
    h.AdvanceCalendar(5);
    h.RegainFocus();
    EXPECT_EQ(Record(h)->offlineRewardTime, 5);  // from the first write's stamp
    // Played time moves the calendar as well. With the first save at T, the 5 seconds away and
    // these 2 seconds of play put the second stamp at T + 7.
    h.Advance(2.0);
    h.LoseFocus();
    const std::int64_t second = SavedStamp(h);
    EXPECT_EQ(second, h.NowUnixSeconds());
    EXPECT_EQ(second, first + 7);
    // The first save became the backup.
    auto backup = h.ReadDataFile(kBackup);
    ASSERT_TRUE(backup.has_value());
    // The second write moved the earlier save into the backup instead of discarding it, so the
    // backup carries the first stamp, 7 seconds older than the save's.
    EXPECT_EQ(nlohmann::json::parse(*backup).at("lastUpdatedDate").get<std::int64_t>(), first);
    // Exactly two writes, one for each loss of focus: regaining focus in between does not save.
    EXPECT_EQ(GameHarness::LogCount("Save User Data"), 2u);
}

// A save that does not read: kept aside, and the game goes on from the backup.
struct BadSaveText {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    // Written to the save file as it stands. It is a C string, so a case cannot contain a zero
    // byte.
    const char* text;
};
class UnreadableSave : public ::testing::TestWithParam<BadSaveText> {};

// Builds a save and a backup with different coins, so that the coin count after the restart tells
// which of the two was loaded.
TEST_P(UnreadableSave, IsKeptAsideAndTheGameStartsFromTheBackup) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->SetCoin(100);
    h.LoseFocus();  // save: 100 coins
    h.RegainFocus();
    Record(h)->SetCoin(200);
    h.Quit();  // save: 200 coins; backup: 100 coins

    // Must come after Quit, which writes the save itself and would replace this text.
    h.WriteDataFile(kSave, GetParam().text);
    ASSERT_TRUE(h.Restart(60));
    UserData* record = Record(h);
    ASSERT_NE(record, nullptr);
    // 100 comes from the backup. The 200 existed only in the save that was just overwritten, so
    // that progress is lost, but the player does not fall back to the default copy.
    EXPECT_EQ(record->GetCoin(), 100);
    EXPECT_TRUE(GameHarness::LogContains("kept aside", engine::LogLevel::Error));
    EXPECT_TRUE(GameHarness::LogContains("Starting from the backup", engine::LogLevel::Error));
    auto aside = h.DataFilesStartingWith(kSave + ".broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(h.ReadDataFile(aside[0]).value_or(""), GetParam().text);  // the player's file, byte for byte

    // The next save writes a good file again and leaves the backup alone.
    h.LoseFocus();
    EXPECT_TRUE(UserData::FromJsonText(h.ReadDataFile(kSave).value_or("")).has_value());
    // Searches the raw text, so it depends on the writer putting one space after the colon. Had
    // the write after recovery rotated the bad file into the backup, the 100 coins would be gone
    // from it.
    EXPECT_NE(h.ReadDataFile(kBackup).value_or("").find("\"coin\": 100"), std::string::npos);
}

// The cases fail at different depths: some are not JSON, some are JSON of the wrong shape or type,
// and the last is a valid object without the members a player needs. They must all end in the same
// recovery.
INSTANTIATE_TEST_SUITE_P(
    Startup, UnreadableSave,
    ::testing::Values(BadSaveText{"TornWrite", "{\"qv_uid\": \"\", \"level\": 3, \"coin\": 20"},
                      BadSaveText{"Garbage", "not json at all"}, BadSaveText{"Empty", ""},
                      BadSaveText{"WrongMemberType", "{\"level\": \"three\"}"},
                      BadSaveText{"NotAnObject", "[1, 2, 3]"},
                      // Beyond the double range: the JSON library's out-of-range error, not a parse error.
                      BadSaveText{"NumberBeyondDouble", "{\"volumeBGM\": 1e400}"},
                      BadSaveText{"NestedTooDeep", "{\"myHeroList\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]"
                                                   "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}"},
                      // Parses, but holds no player: no slots, decks, skills or dungeons.
                      BadSaveText{"NoMembers", "{}"}),
    [](const ::testing::TestParamInfo<BadSaveText>& testCase) { return std::string(testCase.param.name); });

// The bad save is planted before the first Boot, so no earlier run has left a backup. The file is
// still kept aside even though the game starts as for a new player.
TEST(Startup, AnUnreadableSaveWithoutABackupStartsFromTheDefaultCopy) {
    GameHarness h;
    h.WriteDataFile(kSave, "{\"level\": 7,");
    ASSERT_TRUE(h.Boot());
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), DataManager::DefaultSavePath());
    EXPECT_TRUE(GameHarness::LogContains("starting from the default save", engine::LogLevel::Error));
    EXPECT_EQ(h.DataFilesStartingWith(kSave + ".broken-").size(), 1u);
}

TEST(Startup, AMissingDefaultCopyStopsStartUpWithAMessage) {
    // Declared before h and therefore destroyed after it, so the folder holding the asset copy
    // outlasts the game that reads from it.
    GameHarness probe;  // only for a temporary folder
    const auto assets = GameHarness::MakeAssetCopyWithout(probe.DataDir() / "assets", {"Velmora/cacheUserInfo.dat"});
    GameHarnessOptions o;
    o.assetDir = assets;
    GameHarness h(o);
    // Boot reports failure because the game scene is not reached; the login scene stays active and
    // holds the error text.
    EXPECT_FALSE(h.Boot(3.0));
    EXPECT_EQ(h.ActiveScene(), "LoginScene");
    const LoginScene* login = h.Get<LoginScene>();
    ASSERT_NE(login, nullptr);
    EXPECT_NE(login->StartupError().find("Velmora/cacheUserInfo.dat"), std::string::npos);
    // The player sees the same text that StartupError returns, including the path of the missing
    // file.
    EXPECT_EQ(h.Find("Canvas/Message")->GetComponent<engine::ui::Text>()->text(), login->StartupError());
    EXPECT_TRUE(GameHarness::LogContains("File not found : ", engine::LogLevel::Error));
    EXPECT_TRUE(GameHarness::LogContains("Start-up stopped", engine::LogLevel::Error));
    h.LoseFocus();
    h.Quit();
    EXPECT_FALSE(h.DataFileExists(kSave));  // nothing to write, nothing written
}

TEST(Startup, AnUnreadableDefaultCopyStopsStartUpToo) {
    GameHarness probe;
    const auto assets = GameHarness::MakeAssetCopyWithout(probe.DataDir() / "assets", {"Velmora/cacheUserInfo.dat"});
    // Makes the folder if the copy was left without it, and does nothing if it exists. The stream
    // below is a temporary, closed at the end of its statement, so the broken text is on disk
    // before the game starts.
    std::filesystem::create_directories(assets / "Velmora");
    { std::ofstream(assets / "Velmora" / "cacheUserInfo.dat") << "{broken"; }
    GameHarnessOptions o;
    o.assetDir = assets;
    GameHarness h(o);
    EXPECT_FALSE(h.Boot(3.0));
    EXPECT_FALSE(h.Get<LoginScene>()->StartupError().empty());
}

TEST(Startup, ResetUserDataMakesTheNextStartANewPlayer) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->SetCoin(999);
    h.LoseFocus();
    h.RegainFocus();
    // A second loss of focus turns the first save into the backup, so both files exist and the
    // reset has both to remove.
    h.LoseFocus();
    h.Quit();
    // Runs after Quit, since quitting writes the save and would bring the old player back.
    ClearAllSettings::ResetUserData();
    EXPECT_FALSE(h.DataFileExists(kSave));
    EXPECT_FALSE(h.DataFileExists(kBackup));
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), DataManager::DefaultSavePath());
    EXPECT_TRUE(GameHarness::LogContains("Reset User Data"));
}

TEST(Startup, TheMusicStartsAtTheRecordsVolumes) {
    GameHarness h;
    // Starts from the whole default record because a save holding just the two volumes would be
    // refused for its missing members. If the asset cannot be read, the empty text fails to parse
    // and the assertion below stops the test.
    const std::string save = engine::io::ReadFile(GameHarness::RealAssetDir() / "Velmora" / "cacheUserInfo.dat").value_or("");
    auto record = UserData::FromJsonText(save);
    ASSERT_TRUE(record.has_value());
    // The two volumes differ so that a mix-up of music and effects would show.
    record->volumeBGM = 0.25f;
    record->volumeSFX = 0.75f;
    h.WriteDataFile(kSave, record->ToJsonText());
    ASSERT_TRUE(h.Boot());
    auto* audio = engine::audio::AudioPackage::Current();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->GetVolume("BGM"), 0.25f);
    EXPECT_FLOAT_EQ(audio->GetVolume("SFX"), 0.75f);
    EXPECT_TRUE(audio->IsPlaying("bgm_normal"));
    // The settings popup changes the record and calls the setter: the package follows.
    Record(h)->volumeBGM = 0.5f;
    // Takes no value: it reads the volume from the record, so the record has to be changed first.
    AudioManager::SetBGMVolume();
    EXPECT_FLOAT_EQ(audio->GetVolume("BGM"), 0.5f);
}

TEST(Startup, TheUserIdOfServerMessagesStaysEmptyWhateverTheRecordHolds) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->SetQvUid("player-7");
    // The id set on the record one line earlier does not reach this function, which gives an empty
    // string.
    EXPECT_EQ(DataManager::GetQVUID(), "");
    EXPECT_EQ(h.Get<DataManager>()->UserData(), Record(h));
}

// Writes cut short by a kill leave temporary files of every file the game writes, not only the save's.
TEST(Startup, StartUpRemovesEveryLeftoverTemporaryFileOfOurs) {
    GameHarness h;
    // Names have the form of a file's own name, then .tmp, a process number, a dash and a counter.
    // They cover the save, its backup, the preferences, the unsent messages and the local
    // notifications.
    const std::vector<std::string> leftovers = {"cacheUserInfo.dat.tmp4242-0", "cacheUserInfo.dat.bak.tmp4242-1",
                                                "Prefs.json.tmp4242-2", "MustSendMessages.dat.tmp77-0",
                                                "MustSendMessagesType.dat.tmp77-1", "LocalPush.json.tmp9-12"};
    for (const auto& name : leftovers) h.WriteDataFile(name, "{\"half\": ");
    const std::string ours = "notes.tmp";                                     // not a temporary of a write
    // Carries this process's own id, which is what sets it apart from the leftovers; deleting it
    // could destroy a file still being written.
    const std::string live = "Prefs.json.tmp" + std::to_string(::getpid()) + "-99";  // a write under way
    h.WriteDataFile(ours, "keep");
    h.WriteDataFile(live, "keep");
    ASSERT_TRUE(h.Boot());
    for (const auto& name : leftovers) EXPECT_FALSE(h.DataFileExists(name)) << name;
    EXPECT_TRUE(h.DataFileExists(ours));
    EXPECT_TRUE(h.DataFileExists(live));
    // The count matches the six planted names, so neither of the two files that stay was counted.
    EXPECT_TRUE(GameHarness::LogContains("Removed 6 leftover temporary files"));
}

// Every designer table the battle needs stops start-up with the same message when it is missing: never an
// empty battlefield.
class MissingDesignerTable : public ::testing::TestWithParam<const char*> {};

// Unlike a missing default copy, a missing table is found after the scene change: the game scene
// is active, and the message sits in its canvas, not in the login screen's.
TEST_P(MissingDesignerTable, StopsStartUpWithTheMessageOnScreen) {
    GameHarness probe;
    const auto assets =
        GameHarness::MakeAssetCopyWithout(probe.DataDir() / "assets", {std::string("data/") + GetParam()});
    GameHarnessOptions o;
    o.assetDir = assets;
    GameHarness h(o);
    // The result is not looked at; the scene, the message and the absent battlefield below are
    // what decide the test.
    h.Boot(3.0);
    EXPECT_EQ(h.ActiveScene(), "GameScene");
    engine::GameObject* message = h.Find("Canvas/StartupError");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->activeInHierarchy());
    EXPECT_EQ(message->GetComponent<engine::ui::Text>()->text(), "The game data cannot be read.");
    EXPECT_EQ(h.Find("Battlefield"), nullptr);
    // The screen text is general, while the log also names the file that failed, for example
    // StageBgData.json.
    EXPECT_TRUE(GameHarness::LogContains(std::string("The game data cannot be read: ") + GetParam(),
                                         engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Startup, MissingDesignerTable,
                         ::testing::Values("StageRelatedData.json", "StageBgData.json", "ShakeBoardData.json",
                                           "MonsterBaseData.json"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) {
                             // Cuts the name at the dot, since GoogleTest does not accept one in a
                             // test name: StageBgData.json becomes StageBgData.
                             std::string name = testCase.param;
                             return name.substr(0, name.find('.'));
                         });

// A table that loads but could not be played (a hero with every number 0) stops start-up the same way.
TEST(Startup, AHeroWithEveryNumberZeroStopsStartUpWithTheMessageOnScreen) {
    GameHarness probe;
    const auto assets = GameHarness::MakeAssetCopyWithout(probe.DataDir() / "assets", {"data/HunterBaseData.json"});
    // Takes the place of the real table left out of the copy. The JSON is well formed and has one
    // hero with id 1, so it is the zeros that get it refused, not a parsing failure.
    engine::io::WriteFileAtomic(assets / "data" / "HunterBaseData.json",
                                R"({"hunterInfos": [{"id": 1, "basePower": 0, "baseHp": 0, "baseRecovery": 0,
                                    "moveSpeed": 0, "attackSpeed": 0, "criticalMultiple": 0, "criticalPercent": 0,
                                    "baseMana": 0}]})");
    GameHarnessOptions o;
    o.assetDir = assets;
    GameHarness h(o);
    h.Boot(3.0);
    engine::GameObject* message = h.Find("Canvas/StartupError");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->activeInHierarchy());
    EXPECT_EQ(message->GetComponent<engine::ui::Text>()->text(), "The game data cannot be read.");
    EXPECT_EQ(h.Find("Battlefield"), nullptr);
}

// Start-up waits for the replay of restored unsent messages before it starts the network's update routine:
// when it finishes, the replay has run (here, with no server, to its three failures) and ended.
TEST(Startup, WaitsForTheReplayOfRestoredMessages) {
    GameHarness h;
    // One unsent login message, marked as coming from the failed cache.
    const std::string body =
        R"({"messageIdx":15236,"messageType":102,"version":1,"uri":"/auth/login","qv_uid":"player-1",)"
        R"("device_id":"d","device":"android","isFromFailedCache":true})";
    h.WriteDataFile("MustSendMessagesType.dat", R"({"eventList":["Net_Login"]})");
    // The message is stored as a string inside the list, so dump escapes its quotes. It pairs with
    // the single type name written to the other file.
    h.WriteDataFile("MustSendMessages.dat", nlohmann::json({{"eventList", {body}}}).dump());
    // Launch is used with a wait of its own, because the moment under test is when LoginScene
    // reports that it has finished. The check inside allows for the scene object not existing yet.
    h.Launch();
    ASSERT_TRUE(h.RunUntil([&h] {
        const LoginScene* login = h.Get<LoginScene>();
        return login && login->IsFinished();
    }));
    const auto* client = TrellFramework::Network::NetworkClient::Instance();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(client->Core(), nullptr) << "finished before the client had even restored its cache";
    EXPECT_FALSE(client->IsSyncingOfflineData());
    // Needed beside the check above, which would also hold if the replay had not begun: three
    // failures prove that it ran. At least three is accepted, as the count may go higher.
    EXPECT_GE(client->Core()->ContinuousSendFailCount(), 3);
}
