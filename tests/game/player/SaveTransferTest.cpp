// Save transfer: named exports in the data folder, imports checked as start-up checks a save, and the
// clipboard's text code; through the real game.
#include "engine/core/Paths.h"
#include "engine/platform/Clipboard.h"
#include "game/player/DataManager.h"
#include "game/player/SaveTransfer.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
// Asks the DataManager again at each use, because an import can put another record in place and a
// reference kept from before would point to the old one.
UserData& Record(GameHarness& h) { return *h.Get<DataManager>()->Record(); }

/// Lets the game scene start again on the adopted record.
void PlayOn(GameHarness& h) { h.Advance(0.5); }
}  // namespace

TEST(SaveTransfer, NamesThatWouldLeaveTheDataFolderOrHideAreRefused) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    for (const char* good : {"my save", "백업-1", "a.b", "x", "\xf0\x9f\x8e\xae play", "caf\xc3\xa9",
                             "0123456789012345678901234567890123456789"}) {  // the longest: 40 bytes
        EXPECT_EQ(SaveTransfer::CheckName(good), "") << good;
        const auto path = SaveTransfer::ExportPath(good);
        ASSERT_TRUE(path) << good;
        EXPECT_EQ(path->parent_path(), engine::Paths::PersistentDataPath()) << good;
    }
    for (const char* bad : {"", "../escape", "a/b", "..", ".hidden", "a\\b", "c:", "tab\there", " lead", "\xff\xfe",
                            "0123456789012345678901234567890123456789x",
                            // ill-formed UTF-8: a surrogate, overlong forms of '/', beyond U+10FFFF, a cut sequence
                            "a\xed\xa0\x80", "\xc0\xaf", "\xe0\x80\xaf", "\xf4\x90\x80\x80", "ok\xe2\x80",
                            // marks that turn the name around or break it: RLO, RLI, RLM, ALM, LINE SEPARATOR
                            "save\xe2\x80\xaegnp", "\xe2\x81\xa7x", "a\xe2\x80\x8f" "b", "a\xd8\x9c" "b", "a\xe2\x80\xa8" "b"}) {
        EXPECT_NE(SaveTransfer::CheckName(bad), "") << bad;
        EXPECT_FALSE(SaveTransfer::ExportPath(bad)) << bad;
        EXPECT_FALSE(SaveTransfer::Export(Record(h), bad).ok) << bad;
        EXPECT_FALSE(SaveTransfer::Import(bad).ok) << bad;
    }
    EXPECT_FALSE(h.DataFileExists("../escape.brannoch"));
}

TEST(SaveTransfer, AnExportImportedLaterBringsThatProgressBackAndKeepsTheReplacedOneAsBackup) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h).SetCoin(1234);
    Record(h).myStatisticsInfo.killCount = 77;
    const auto exported = SaveTransfer::Export(Record(h), "checkpoint");
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_NE(exported.message.find("checkpoint.brannoch"), std::string::npos);
    EXPECT_EQ(SaveTransfer::ListExports(), std::vector<std::string>{"checkpoint"});

    Record(h).SetCoin(999'999);
    h.Get<StageController>()->SetStage(7);
    h.Advance(1.1);
    h.AdvanceCalendar(5 * 3600);  // the file ages; importing it is no time away
    const auto imported = SaveTransfer::Import("checkpoint");
    ASSERT_TRUE(imported.ok) << imported.message;
    PlayOn(h);
    EXPECT_EQ(Record(h).GetCoin() >= 1234 && Record(h).GetCoin() < 999'999, true) << Record(h).GetCoin();
    EXPECT_EQ(Record(h).StageNum(), 1);
    EXPECT_EQ(Record(h).offlineRewardTime, 0);
    EXPECT_GE(Record(h).myStatisticsInfo.killCount, 77);
    ASSERT_TRUE(h.Get<StageController>());
    EXPECT_EQ(h.Get<StageController>()->userData, &Record(h));
    // The progress it replaced is the backup.
    const auto backup = UserData::FromJsonText(h.ReadDataFile(std::string(UserData::BackupFileName)).value_or(""));
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->GetCoin(), 999'999);
    EXPECT_EQ(backup->StageNum(), 7);

    // And in a file of its own, which the next saves do not replace.
    h.Get<DataManager>()->SaveAllDataToFile();
    h.Get<DataManager>()->SaveAllDataToFile();
    const auto replaced = h.DataFilesStartingWith(std::string(UserData::SaveFileName) + ".replaced-");
    ASSERT_EQ(replaced.size(), 1u);
    const auto kept = UserData::FromJsonText(h.ReadDataFile(replaced[0]).value_or(""));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetCoin(), 999'999);
    EXPECT_EQ(kept->StageNum(), 7);

    // And it is what the next start continues from.
    h.Advance(20);
    const int coins = Record(h).GetCoin();
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(Record(h).GetCoin(), coins);
}

// A save from a newer version comes in without what this one cannot read, and the player is told so.
TEST(SaveTransfer, AnImportReadInPartSaysSo) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    std::string text = Record(h).ToJsonText();
    const auto at = text.find("\"myDungeonInfo\": [") + std::string("\"myDungeonInfo\": [").size();
    text.insert(at, R"({"type": 6, "remainTime": 0, "remainRvCount": 0},)");
    h.WriteDataFile("newer.brannoch", text);
    const auto imported = SaveTransfer::Import("newer");
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(imported.message, "Save loaded; some of it could not be read and was left out.");
    PlayOn(h);
    EXPECT_EQ(Record(h).MyDungeonInfo().size(), 6u);
}

TEST(SaveTransfer, ABadFileOrCodeIsRefusedAndChangesNothing) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Advance(5);
    UserData* before = &Record(h);
    const int coins = before->GetCoin();
    h.Get<DataManager>()->SaveAllDataToFile();
    const std::string saved = h.ReadDataFile("cacheUserInfo.dat").value_or("");

    for (const char* bad : {"{broken", "", "[1, 2]", R"({"coin": "lots"})"}) {
        h.WriteDataFile("bad.brannoch", bad);
        const auto result = SaveTransfer::Import("bad");
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_NE(result.message.find("nothing was changed"), std::string::npos) << result.message;
    }
    EXPECT_FALSE(SaveTransfer::Import("missing").ok);
    // A file every read of which fails (the kernel's view of this process's memory at address 0) is a
    // failure reported, not an exception.
    std::filesystem::create_symlink("/proc/self/mem", h.DataDir() / "unreadable.brannoch");
    const auto unreadable = SaveTransfer::Import("unreadable");
    EXPECT_FALSE(unreadable.ok);
    EXPECT_NE(unreadable.message.find("could not be read"), std::string::npos) << unreadable.message;
    for (const char* bad : {"hello", "BRANNOCH-SAVE-1:!!!!", "BRANNOCH-SAVE-1:aGVsbG8=",
                            "BRANNOCH-SAVE-1:"}) {
        ASSERT_TRUE(engine::Clipboard::SetText(bad));
        EXPECT_FALSE(SaveTransfer::PasteFromClipboard().ok) << bad;
    }
    EXPECT_EQ(Record(h).GetCoin(), coins);
    StageController* stage = h.Get<StageController>();
    PlayOn(h);
    EXPECT_EQ(&Record(h), before);
    EXPECT_EQ(h.Get<StageController>(), stage);  // the battle went on
    EXPECT_EQ(h.ReadDataFile("cacheUserInfo.dat").value_or(""), saved);
}

TEST(SaveTransfer, TheClipboardCodeCarriesTheWholeSave) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h).SetCoin(4321);
    Record(h).myStatisticsInfo.bossKillCount = 3;
    const std::string code = SaveTransfer::EncodeCode(Record(h));
    EXPECT_TRUE(code.starts_with(SaveTransfer::CodePrefix));
    EXPECT_EQ(code.find_first_of(" \n\"{"), std::string::npos);  // one plain line of text
    ASSERT_TRUE(SaveTransfer::CopyToClipboard(Record(h)).ok);
    EXPECT_EQ(engine::Clipboard::GetText().value_or(""), code);

    // Lowers the coins so that the 4321 checked at the end can only have come from the pasted
    // code.
    Record(h).SetCoin(5);
    // A code pasted with the surrounding blanks a chat app adds still reads.
    ASSERT_TRUE(engine::Clipboard::SetText("  " + code + "\n"));
    const auto pasted = SaveTransfer::PasteFromClipboard();
    ASSERT_TRUE(pasted.ok) << pasted.message;
    PlayOn(h);
    EXPECT_GE(Record(h).GetCoin(), 4321);
    EXPECT_EQ(Record(h).myStatisticsInfo.bossKillCount, 3);
}
