/*
 * Exercises the file logger's rotation by size, its clean-up and listing of dated debug logs, its
 * small document store, and the tagged logger that writes to the engine log. The fixture gives
 * data and cache their own folders under one temporary root and fixes the time zone, while the
 * tests that depend on dates pin the clock themselves. The folders are switched before the
 * preferences and the logger are reset, so both start over against the new root.
 */
#include "game/framework/core/Filelogger.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/UtcClock.h"
#include "game/framework/core/TLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using TrellFramework::Filelogger;
namespace fs = std::filesystem;

namespace {

class FileloggerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // Changing TZ with setenv is not enough by itself; tzset makes the C library take over the
        // new zone, and the stamps expected below are in UTC.
        tzset();
        // The process id keeps test processes running at the same time out of each other's files.
        root = fs::temp_directory_path() / ("brannoch-filelog-" + std::to_string(::getpid()));
        fs::remove_all(root);
        engine::Paths::SetPersistentDataPath(root / "data");
        engine::Paths::SetTemporaryCachePath(root / "cache");
        engine::Prefs::Reload();
        Filelogger::Reset();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        engine::UtcClock::UseSystem();
        Filelogger::Reset();
        engine::Prefs::Reload();
        fs::remove_all(root);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path root;
};

TEST_F(FileloggerFixture, RotationMovesTheFullFileAndCountsUp) {
    Filelogger::MaxFileSize = 100;
    const fs::path folder = root / "cache" / "Log";
    fs::create_directories(folder);
    // 101 bytes is one over the limit of 100, so the next entry first moves this file to
    // error.txt.max0 and then starts a new error.txt.
    std::ofstream(folder / "error.txt") << std::string(101, 'x');
    engine::UtcClock::SetFixed(std::chrono::sys_days{std::chrono::March / 15 / 2024} + std::chrono::hours(10) +
                               std::chrono::milliseconds(42));
    Filelogger::ErrorLog("first");
    EXPECT_EQ(Read(folder / "error.txt.max0").size(), 101u);
    EXPECT_EQ(Read(folder / "error.txt"), "20240315 10:00:00.042 first\n");
    // The first entry takes 28 bytes, so with these 200 the file holds 228 and is over the limit
    // again. The suffix 0 is taken by now, which makes the next one max1.
    std::ofstream(folder / "error.txt", std::ios::app) << std::string(200, 'y');
    Filelogger::ErrorLog("second");
    EXPECT_TRUE(fs::exists(folder / "error.txt.max1"));
    EXPECT_EQ(Read(folder / "error.txt"), "20240315 10:00:00.042 second\n");
}

TEST_F(FileloggerFixture, DeleteOldFilesUsesTheMinuteStampThreshold) {
    engine::UtcClock::SetFixed(std::chrono::sys_days{std::chrono::March / 15 / 2024} + std::chrono::hours(10));
    const fs::path folder = root / "cache" / "Log";
    fs::create_directories(folder);
    // Three days before 15 March 10:00 is 12 March 10:00. The log stamped 09-59 is older and goes,
    // while the one stamped exactly 10-00 stays. A name without a stamp, or without the DebugLog
    // ending, is left alone whatever its age.
    for (const char* name : {"240312_09-59_DebugLog.txt", "240312_10-00_DebugLog.txt", "notes_DebugLog.txt",
                             "240301_10-00_Other.txt"})
        std::ofstream(folder / name) << "x";
    Filelogger::DeleteOldFiles(folder.string(), 3);
    EXPECT_FALSE(fs::exists(folder / "240312_09-59_DebugLog.txt"));
    EXPECT_TRUE(fs::exists(folder / "240312_10-00_DebugLog.txt"));
    EXPECT_TRUE(fs::exists(folder / "notes_DebugLog.txt"));
    EXPECT_TRUE(fs::exists(folder / "240301_10-00_Other.txt"));
    EXPECT_TRUE(engine::Log::Contains("Delete old file:"));

    Filelogger::InitFileLog();
    EXPECT_EQ(Filelogger::DebugLogFileName, "240315_10-00_DebugLog.txt");
    std::ofstream(folder / Filelogger::DebugLogFileName) << "x";
    auto recent = Filelogger::GetLogFiles(folder.string(), 3);
    // The log stamped exactly at the threshold survived the deletion but is not listed here, so
    // the new one is the sole result.
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(fs::path(recent[0]).filename(), "240315_10-00_DebugLog.txt");
}

TEST_F(FileloggerFixture, DocumentsAndFileId) {
    EXPECT_EQ(Filelogger::LoadFileFromDocument("missing.dat"), "");
    Filelogger::SaveFileToDocument("one", "MustSendMessages.dat", Filelogger::FileMode::Create);
    Filelogger::SaveFileToDocument("two", "MustSendMessages.dat", Filelogger::FileMode::Append);
    // The second save replaces the first text although it passes Append.
    EXPECT_EQ(Filelogger::LoadFileFromDocument("MustSendMessages.dat"), "two");
    EXPECT_TRUE(fs::exists(root / "data" / "MustSendMessages.dat"));

    EXPECT_EQ(Filelogger::FileID(), "");
    engine::Prefs::SetString("saveUserID", "u-7");
    // Without an id of its own the logger falls back to the saveUserID preference; a later
    // SetFileID takes precedence over it.
    EXPECT_EQ(Filelogger::FileID(), "u-7");
    Filelogger::SetFileID("mine");
    EXPECT_EQ(Filelogger::FileID(), "mine");
}

TEST(TLogTest, DisabledLoggerStillWritesErrors) {
    engine::Log::ClearRecent();
    TrellFramework::TLog quiet("NetCore", false);
    quiet.Log("hidden {}", 1);
    quiet.LogError("shown {}", 2);
    TrellFramework::TLog loud("NetCore");
    loud.Log("visible");
    EXPECT_FALSE(engine::Log::Contains("hidden 1"));
    EXPECT_TRUE(engine::Log::Contains("[NetCore] shown 2", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("[NetCore] visible"));
    EXPECT_EQ(TrellFramework::TLog().Tag(), "TrellFramework.TLog");
}

}  // namespace
