/*
 * Checks that files are replaced whole, that a backup can be kept, and that failed reads and
 * writes are reported through return values. Each test works in a folder of its own under the
 * system's temporary directory, named after the test and the process id so that parallel runs do
 * not meet. It clears that folder first, writes through the functions under test, inspects
 * contents and directory entries, and removes the folder at the end.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / "sub" / "save.dat";
    // The folder "sub" does not exist yet, so the write has to create the missing parents itself.
    ASSERT_TRUE(engine::io::WriteFileAtomic(file, "first"));
    ASSERT_TRUE(engine::io::WriteFileAtomic(file, "second, longer"));
    EXPECT_EQ(engine::io::ReadFile(file).value(), "second, longer");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    // A temporary file left beside the target would make this 2.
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
    // Something inside the folder keeps it from being an empty directory that could be swapped
    // out.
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
    // Taken before the second write, as that write moves this very file to the backup name.
    const auto firstStamp = engine::io::StampOf(file);
    ASSERT_TRUE(engine::io::WriteFileAtomicKeepingBackup(file, "second", backup));
    EXPECT_EQ(engine::io::ReadFile(file).value(), "second");
    EXPECT_EQ(engine::io::ReadFile(backup).value(), "first");
    // A rename keeps the inode, while a copy would have a new one.
    EXPECT_EQ(engine::io::StampOf(backup)->inode, firstStamp->inode) << "renamed, not copied";
    EXPECT_NE(engine::io::StampOf(file), firstStamp);

    // Without keepBackup the save is replaced but the backup is left as it was, so it still holds
    // "first" and not "second".
    ASSERT_TRUE(engine::io::WriteFileAtomicKeepingBackup(file, "third", backup, /*keepBackup=*/false));
    EXPECT_EQ(engine::io::ReadFile(backup).value(), "first");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2);
    fs::remove_all(dir);
}

// Reads fail quietly: a folder (EISDIR) and a file whose every read fails (EIO) give nothing, never throw.
TEST(AtomicFile, AReadThatFailsGivesNothingAndThrowsNothing) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-read-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(engine::io::ReadFile(dir / "folder").has_value());
    // On Linux, reading this file from its start touches address 0, which is not mapped, so it
    // opens but the read fails.
    EXPECT_FALSE(engine::io::ReadFile("/proc/self/mem").has_value());
    // An ordinary file must still come back at its full length, so the empty results above are not
    // a matter of refusing everything.
    ASSERT_TRUE(engine::io::WriteFileAtomic(dir / "file", std::string(200'000, 'x')));
    EXPECT_EQ(engine::io::ReadFile(dir / "file").value().size(), 200'000u);
    fs::remove_all(dir);
}

// A write cut short between "backup := a link of the save" and "save := the new file" leaves the two names
// on one file; the next write must not leave its temporary link behind.
TEST(AtomicFile, ABackupThatIsALinkOfTheSaveLeavesNoTemporaryName) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-link-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "save.dat", backup = dir / "save.dat.bak";
    ASSERT_TRUE(engine::io::WriteFileAtomic(file, "first"));
    // POSIX rename does nothing, yet reports success, when both names already lead to the same
    // file. A temporary link renamed onto this backup would therefore stay in the folder under its
    // own name.
    fs::create_hard_link(file, backup);
    ASSERT_TRUE(engine::io::WriteFileAtomicKeepingBackup(file, "second", backup));
    EXPECT_EQ(engine::io::ReadFile(file).value(), "second");
    EXPECT_EQ(engine::io::ReadFile(backup).value(), "first");
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"save.dat", "save.dat.bak"}));
    fs::remove_all(dir);
}

// A failed write says why, so the player can be told: a folder where the file goes.
TEST(AtomicFile, AFailedWriteGivesItsReason) {
    fs::path dir = fs::temp_directory_path() / ("brannoch-atomic-why-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save.dat" / "inside");
    // Starts at 0, which is none of the accepted codes, so a write that fails without giving a
    // reason is caught.
    int why = 0;
    EXPECT_FALSE(engine::io::WriteFileAtomicKeepingBackup(dir / "save.dat", "new", dir / "save.dat.bak", true, &why));
    // Systems differ in the code they give for renaming over a folder that is not empty, so three
    // are accepted.
    EXPECT_TRUE(why == EISDIR || why == ENOTEMPTY || why == EEXIST) << why;
    fs::remove_all(dir);
}
