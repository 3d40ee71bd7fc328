/*
 * Writes about two and a half times the size limit into an event log in a temporary folder, then
 * checks that one current and one older file remain, both made of whole lines.
 */
#include "game/services/EventLogFile.h"

#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The events of a long run must not fill the disk: past the limit the file turns into ".1" and starts again.
TEST(EventLogFile, RotatesAtItsSizeLimitKeepingOneOlderFile) {
    testsupport::TempFolder dir("brannoch-eventlog");
    // The log gets only a file name and finds its folder through this process-wide path, so the
    // path is set first and reset at the end for later tests.
    engine::Paths::SetPersistentDataPath(dir.path());
    EventLogFile file("events.jsonl");
    const std::string line(1000, 'x');
    // Smallest count of lines that passes the limit: with a limit of 10,010 bytes and 1,001 per
    // line it gives 11. The loop then writes 27, enough to pass the limit twice.
    const std::uintmax_t lines = EventLogFile::kRotateBytes / (line.size() + 1) + 1;
    for (std::uintmax_t i = 0; i < 2 * lines + lines / 2; ++i) ASSERT_TRUE(file.AppendLine(line));
    const auto older = dir.path() / "events.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(file.Path()), EventLogFile::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(older), EventLogFile::kRotateBytes + line.size() + 1);
    EXPECT_GE(std::filesystem::file_size(older), EventLogFile::kRotateBytes);
    // Whole lines on both sides of the cut.
    const std::string olderText = engine::io::ReadFile(older).value_or("");
    const std::string newerText = engine::io::ReadFile(file.Path()).value_or("");
    ASSERT_FALSE(olderText.empty());
    ASSERT_FALSE(newerText.empty());
    EXPECT_EQ(olderText.back(), '\n');
    EXPECT_EQ(newerText.front(), 'x');
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2u);
    engine::Paths::Reset();
}
