/*
 * Checks that preferences survive a save and reload, and that a damaged file is set aside instead
 * of stopping the program. Each test gets an empty directory of its own.
 */
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("brannoch-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Paths::SetPersistentDataPath(dir);
        Prefs::Reload();
    }
    void TearDown() override {
        Prefs::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(PrefsFixture, SurvivesARestart) {
    EXPECT_FALSE(Prefs::HasKey("FirstOpen"));
    EXPECT_EQ(Prefs::GetInt("FirstOpen", 7), 7);
    Prefs::SetInt("FirstOpen", 1);
    Prefs::SetString("saveUserID", "player-1");
    Prefs::SetInt("gone", 3);
    Prefs::DeleteKey("gone");
    Prefs::Save();
    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("FirstOpen"));
    EXPECT_EQ(Prefs::GetInt("FirstOpen"), 1);
    EXPECT_EQ(Prefs::GetString("saveUserID"), "player-1");
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(PrefsFixture, UnreadableFileIsKeptAsideAndStartsEmpty) {
    fs::create_directories(dir);
    std::ofstream(dir / Prefs::kFileName) << "{not json";
    // The broken file was written after the Reload in SetUp and is still found, so reading happens
    // on first access, not in Reload.
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_TRUE(Log::Contains("is not readable", LogLevel::Error));
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1);
}

}  // namespace
