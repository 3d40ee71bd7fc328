/*
 * Checks that a container saves itself into the persistent folder under its own file name, as
 * plain JSON when compression is off and as length-prefixed bzip2 when it is on.
 */
#include "game/framework/core/DataContainerBase.h"

#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "game/player/UserInfoContainer.h"
#include "game/framework/core/ZipUtil.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PackedRecord final : public TrellFramework::DataContainerBase {
public:
    PackedRecord() : DataContainerBase(true, "packed.dat", "PackedRecord") {}
    std::string ToJsonText() const override { return "{\"name\":\"브란녹\"}"; }
};

}  // namespace

TEST(DataContainerBase, SavesPlainOrCompressedIntoThePersistentFolder) {
    testsupport::TempFolder dir("brannoch-container");
    // Set before any save, because the written files are looked up in this temporary folder.
    engine::Paths::SetPersistentDataPath(dir.path());

    UserInfoContainer info;
    info.is_new = true;
    EXPECT_EQ(info.FileName(), "cacheUserInfo.dat");
    EXPECT_FALSE(info.compression());
    EXPECT_FALSE(info.IsDataReady());
    info.SaveDataToTextFile();
    EXPECT_EQ(engine::io::ReadFile(dir.path() / "cacheUserInfo.dat").value(), "{\"is_new\":true}");

    PackedRecord packed;
    packed.SaveDataToTextFile();
    const std::string bytes = engine::io::ReadFile(dir.path() / "packed.dat").value();
    // The first four bytes hold the length, so the bzip2 signature starts at offset 4; its last
    // digit is the block size level.
    EXPECT_EQ(bytes.substr(4, 4), "BZh1");
    EXPECT_EQ(ZipUtil::DecompressBytes(bytes), "{\"name\":\"브란녹\"}");
    engine::Paths::Reset();
}
