/*
 * Forks a child that saves without pause, kills it at a different moment in each round and checks
 * that the files left behind still read. After the rounds a real game starts on the same folder
 * and must load the save itself, not the backup.
 */
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

// The process killed at any moment while it saves, over and over: the next start always reads the save.
TEST(SaveFile, KillingTheProcessWhileItSavesNeverLeavesASaveThatFailsToLoad) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("brannoch_savekill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto record = UserData::FromJsonText(engine::io::ReadFile(GameHarness::RealAssetDir() / "Velmora" / "cacheUserInfo.dat").value_or(""));
    ASSERT_TRUE(record.has_value());
    engine::Paths::SetPersistentDataPath(dir);
    // Without a first save, a kill before the child finished its first write would leave no file
    // to check.
    ASSERT_TRUE(record->SaveDataToTextFile());  // the save of an earlier session

    // The wait before the kill grows by 2.5 ms a round, from 3 ms to 30.5 ms, so the kills fall at
    // different points of the writing.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetConsole(false);
            // Has no end condition, so the child cannot return into the test framework; only the
            // kill ends it.
            for (int coin = round * 100000;; ++coin) {
                record->SetCoin(coin);
                record->SaveDataToTextFile();
            }
        }
        ::usleep(static_cast<useconds_t>(3000 + round * 2500));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure it is gone before the files are read.
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto save = engine::io::ReadFile(dir / std::string(UserData::SaveFileName));
        ASSERT_TRUE(save.has_value()) << "round " << round;
        EXPECT_TRUE(UserData::FromJsonText(*save).has_value()) << "round " << round;
        // A backup may not exist yet after a short round, but one that exists must read.
        if (auto backup = engine::io::ReadFile(dir / std::string(UserData::BackupFileName))) {
            EXPECT_TRUE(UserData::FromJsonText(*backup).has_value()) << "round " << round;
        }
    }

    GameHarnessOptions o;
    o.dataDir = dir;
    {
        GameHarness h(o);
        ASSERT_TRUE(h.Boot());
        EXPECT_EQ(h.Get<DataManager>()->LoadedFrom(), UserData::SaveFilePath());
        // A kill in the middle of a write can leave temporary files; the start has to clear them
        // away.
        EXPECT_TRUE(h.DataFilesStartingWith(std::string(UserData::SaveFileName) + ".tmp").empty());
    }
    fs::remove_all(dir);
}
