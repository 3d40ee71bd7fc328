/*
 * Checks how a version text becomes a number and that the device id is created once and stored in
 * the data folder.
 */
#include "game/player/DefineValues.h"

#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

TEST(DefineValues, VersionKeepsOnlyTheDigits) {
    struct Case {
        const char* text;
        int expected;
    };
    // The digits are joined and read as one number: "v0.1.0-beta" gives 010, which is 10. Ten
    // nines do not fit an int and give 0, as does a text without digits.
    for (const Case c : {Case{"1.0.3", 103}, Case{"2.10.7", 2107}, Case{"v0.1.0-beta", 10}, Case{"none", 0},
                         Case{"", 0}, Case{"99.99.99.99.99", 0}}) {
        EXPECT_EQ(DefineValues::VersionFromString(c.text), c.expected) << c.text;
    }
}

TEST(DefineValues, DeviceIdIsMadeOnceAndKeptAcrossRuns) {
    testsupport::TempFolder dir("brannoch-deviceid");
    engine::Paths::SetPersistentDataPath(dir.path());
    const std::string id = DefineValues::DeviceUniqueID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(DefineValues::DeviceUniqueID(), id);
    EXPECT_EQ(engine::io::ReadFile(dir.path() / "deviceUniqueId").value(), id);
    engine::Paths::Reset();
}
