/*
 * Checks that replacing a file on disk either succeeds whole or leaves the old content, with or
 * without a backup. Each test works in its own temporary folder, named with the process id so that
 * parallel runs don't meet, and empties it before and after.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The "sub" folder doesn't exist yet, so the first write also has to create the parent.
    fs::path file = dir / "sub" / "save.dat";
    ASSERT_TRUE(engine::io::WriteFileAtomic(file, "first"));
    ASSERT_TRUE(engine::io::WriteFileAtomic(file, "second, longer"));
    EXPECT_EQ(engine::io::ReadFile(file).value(), "second, longer");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    // A leftover temporary file would be counted here as a second entry.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(engine::io::ReadFile(dir / "missing").has_value());
    fs::remove_all(dir);
}

TEST(AtomicFile, FailureKeepsOldFile) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-ro-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / "save.dat";
    ASSERT_TRUE(engine::io::WriteFileAtomic(file, "good"));
    // A folder where the file should be: the rename cannot succeed.
    fs::path blocked = dir / "blocked";
    fs::create_directories(blocked / "x");
    EXPECT_FALSE(engine::io::WriteFileAtomic(blocked, "bad"));
    EXPECT_EQ(engine::io::ReadFile(file).value(), "good");
    fs::remove_all(dir);
}

TEST(AtomicFile, KeepingABackupRenamesTheOldFileAndLeavesNothingElse) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-bak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "save.dat", backup = dir / "save.dat.bak";
    ASSERT_TRUE(engine::io::WriteFileAtomicKeepingBackup(file, "first", backup));  // nothing to keep yet
    EXPECT_FALSE(fs::exists(backup));
    // Taken before the second write, because afterwards this path names a different file.
    const auto firstStamp = engine::io::StampOf(file);
    ASSERT_TRUE(engine::io::WriteFileAtomicKeepingBackup(file, "second", backup));
    EXPECT_EQ(engine::io::ReadFile(file).value(), "second");
    EXPECT_EQ(engine::io::ReadFile(backup).value(), "first");
    // A rename keeps the inode, while a copy would get a new one.
    EXPECT_EQ(engine::io::StampOf(backup)->inode, firstStamp->inode) << "renamed, not copied";
    EXPECT_NE(engine::io::StampOf(file), firstStamp);

    // Without the backup step "second" is dropped, and the older backup "first" stays as it was.
    ASSERT_TRUE(engine::io::WriteFileAtomicKeepingBackup(file, "third", backup, /*keepBackup=*/false));
    EXPECT_EQ(engine::io::ReadFile(backup).value(), "first");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2);
    fs::remove_all(dir);
}
