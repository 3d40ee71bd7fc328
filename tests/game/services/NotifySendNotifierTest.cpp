/*
 * Runs the desktop notifier against a small script placed first on PATH under the program's name,
 * then against a PATH without the program. The script writes down its arguments, one per line, so
 * the test can compare exactly what was passed. PATH belongs to the whole process, so both tests
 * put the old value back.
 */
#include "game/services/NotifySendNotifier.h"

#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

// A stand-in notify-send on PATH records its arguments: the texts must arrive as they are, one argument
// each, with nothing run by a shell.
TEST(NotifySendNotifier, PassesTheTextsAsPlainArgumentsWithoutAShell) {
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("brannoch_notify_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "notify-send";
    {
        std::ofstream out(script);
        // Writes to a temporary name and renames it afterwards, so the waiting test cannot read a
        // half-written list.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args.tmp").string()
            << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    }
    ::chmod(script.c_str(), 0755);
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    {
        NotifySendNotifier notifier;
        ASSERT_TRUE(notifier.Available());
        // A shell would create these files while handling the texts. The text also begins like an
        // option, which is why "--" must stand before it.
        const std::string title = "$(touch " + (dir / "pwned").string() + ")";
        const std::string text = "-u critical; touch " + (dir / "pwned2").string();
        ASSERT_TRUE(notifier.Show(title, text));
        // The script may still be running when Show returns; waits up to 200 times 10 ms, two
        // seconds.
        for (int i = 0; i < 200 && !fs::exists(dir / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto args = engine::io::ReadFile(dir / "args");
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(*args, "--app-name=Brannoch\n--\n" + title + "\n" + text + "\n");
        EXPECT_FALSE(fs::exists(dir / "pwned"));
        EXPECT_FALSE(fs::exists(dir / "pwned2"));
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

TEST(NotifySendNotifier, WithoutTheProgramNothingIsShownAndNothingFails) {
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "", 1);
    NotifySendNotifier notifier;
    EXPECT_FALSE(notifier.Available());
    EXPECT_FALSE(notifier.Show("Brannoch", "text"));
    ::setenv("PATH", oldPath.c_str(), 1);
}
