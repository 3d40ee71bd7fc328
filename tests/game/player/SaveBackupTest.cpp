#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kSave(UserData::SaveFileName);
const std::string kBackup(UserData::BackupFileName);

UserData* Record(GameHarness& h) { return h.Get<DataManager>()->UserData(); }

}  // namespace

// The backup is the save before the last one; a save file changed behind the game's back is read before it
// may become the backup, so a broken one never replaces a good backup.
TEST(SaveBackup, OnlyAGoodPreviousSaveBecomesTheBackup) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    Record(h)->SetCoin(100);
    h.LoseFocus();
    h.RegainFocus();
    Record(h)->SetCoin(200);
    h.LoseFocus();
    EXPECT_NE(h.ReadDataFile(kBackup).value_or("").find("\"coin\": 100"), std::string::npos);
    h.RegainFocus();

    h.WriteDataFile(kSave, "{\"coin\": ");  // torn by something else
    Record(h)->SetCoin(300);
    h.LoseFocus();
    EXPECT_NE(h.ReadDataFile(kSave).value_or("").find("\"coin\": 300"), std::string::npos);
    EXPECT_NE(h.ReadDataFile(kBackup).value_or("").find("\"coin\": 100"), std::string::npos);
    h.RegainFocus();

    h.WriteDataFile(kSave, h.ReadDataFile(kBackup).value_or(""));  // a good file put back by hand is read and kept
    h.LoseFocus();
    EXPECT_NE(h.ReadDataFile(kBackup).value_or("").find("\"coin\": 100"), std::string::npos);
    EXPECT_NE(h.ReadDataFile(kSave).value_or("").find("\"coin\": 300"), std::string::npos);
}
