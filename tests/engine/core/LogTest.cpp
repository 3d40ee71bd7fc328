// The console shows a player what went wrong and nothing else; the ring (and the file) keep every line.
#include "engine/core/Log.h"

#include "tests/game/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Log;
using engine::LogLevel;

// Sends one line of each level through the log, first with the console at its usual level and then
// at Info, and looks for them in captured stderr, the recent lines and the file.
TEST(LogTest, TheConsoleShowsWarningsAndErrorsUnlessVerboseAndTheFileKeepsEverything) {
    TestFolder folder;
    Log::SetFile(folder.path() / "DebugLog.txt", true);
    Log::ClearRecent();
    testing::internal::CaptureStderr();
    Log::Info("quiet-info-line");
    Log::Warning("No sound device: playing silently.");
    Log::Error("loud-error-line");
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet.find("quiet-info-line"), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("No sound device: playing silently.\n"), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("loud-error-line"), std::string::npos) << quiet;
    EXPECT_TRUE(Log::Contains("quiet-info-line", LogLevel::Info));

    // Lowering the level affects lines written from now on, so a new capture and a new line are
    // needed.
    Log::SetConsoleLevel(LogLevel::Info);
    testing::internal::CaptureStderr();
    Log::Info("verbose-info-line");
    const std::string verbose = testing::internal::GetCapturedStderr();
    // The level is static state of Log; put back here, it does not leak into later tests.
    Log::SetConsoleLevel(LogLevel::Warning);
    EXPECT_NE(verbose.find("info verbose-info-line"), std::string::npos) << verbose;

    Log::SetFile({});
    const std::string file = TestFolder::ReadPath(folder.path() / "DebugLog.txt");
    for (const char* line : {"quiet-info-line", "No sound device", "loud-error-line", "verbose-info-line"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}

}  // namespace
