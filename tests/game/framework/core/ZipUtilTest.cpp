/*
 * Exercises a compressed format made of a four-byte little-endian length and a bzip2 stream,
 * through both the one-shot calls and the coroutines that spread the work over frames. The tests
 * write into a temporary folder and advance the runtime tick by tick, so they can tell on which
 * frame a result arrives. Damaged and short inputs pin down what each route returns and logs. The
 * last test covers reading text from plain paths and from URLs.
 */
#include "game/framework/core/ZipUtil.h"

#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Bzip2OutputStream.h"
#include "engine/net/HttpClient.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using engine::LogLevel;

namespace {

class ZipUtilTest : public ::testing::Test {
protected:
    // Recent log lines are cleared first because the tests search them; a line left by an earlier
    // test could satisfy a check by itself.
    ZipUtilTest() : runtime(std::make_unique<engine::ManualClock>(0.02)) { engine::Log::ClearRecent(); }
    // The destructor body runs before the members are destroyed, so the shared HTTP client is shut
    // down while the runtime still exists.
    ~ZipUtilTest() override { engine::net::HttpClient::ShutdownShared(); }

    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    // Repeats a small record whose id cycles through 0 to 250 until at least n bytes are there,
    // then cuts to exactly n. The text is therefore reproducible, holds no zero byte and may end
    // in the middle of a record.
    static std::string Text(std::size_t n) {
        std::string s;
        for (std::size_t i = 0; s.size() < n; ++i) s += "{\"id\":" + std::to_string(i % 251) + ",\"grade\":\"Rare\"},";
        s.resize(n);
        return s;
    }
    // Writes n lowest byte first: 1023 is 0x3FF and gives FF 03 00 00. The cast to unsigned lets a
    // negative length through as its two's complement, so -5 becomes FB FF FF FF.
    static std::string Prefix(std::int32_t n) {
        std::string p(4, '\0');
        for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
        return p;
    }

    testsupport::TempFolder dir{"brannoch-ziputil"};
    engine::Runtime runtime;
};

}  // namespace

TEST_F(ZipUtilTest, EmptyBufferIsFourZeroBytesAndAnEmptyStream) {
    ZipUtil::CompressBytesToFile("", Path("empty.dat"));
    const std::string file = engine::io::ReadFile(Path("empty.dat")).value();
    EXPECT_EQ(file.substr(0, 4), std::string(4, '\0'));
    EXPECT_EQ(file.substr(4), engine::io::Bzip2Compress("", 1));
    EXPECT_EQ(file.substr(4, 4), "BZh1");
    EXPECT_EQ(ZipUtil::DecompressBytes(file), "");
    EXPECT_EQ(ZipUtil::DecompressBytesFromFile(Path("empty.dat")), "");
}

TEST_F(ZipUtilTest, OneShotAndFrameByFrameCompressionRoundTrip) {
    ZipUtil* zip = ZipUtil::Instance();
    // Sizes around the 1024-byte chunk: two below one chunk, one of exactly two chunks, and 5000,
    // which is four chunks and a remainder of 904.
    for (std::size_t size : {std::size_t{1}, std::size_t{1023}, std::size_t{2048}, std::size_t{5000}}) {
        SCOPED_TRACE(size);
        const std::string data = Text(size);
        ZipUtil::CompressBytesToFile(data, Path("one.dat"));
        const std::string one = engine::io::ReadFile(Path("one.dat")).value();
        EXPECT_EQ(one.substr(0, 4), Prefix(static_cast<std::int32_t>(size)));
        EXPECT_EQ(ZipUtil::DecompressBytesFromFile(Path("one.dat")), data);

        // A file left by the previous size would break the check that nothing exists before the
        // last frame.
        std::filesystem::remove(Path("frames.dat"));
        // The routine runs up to its first yield inside this call, so sizes below 1024 finish
        // without a tick, while 5000 needs 5000 / 1024 = 4 ticks.
        zip->StartCoroutine(zip->CoCompressFile(data, Path("frames.dat")));
        // One chunk per frame, then the remainder; the file appears only once the stream is finished.
        for (std::size_t frame = 0; frame < size / 1024; ++frame) {
            EXPECT_FALSE(std::filesystem::exists(Path("frames.dat"))) << "frame " << frame;
            runtime.Tick();
        }
        ASSERT_TRUE(std::filesystem::exists(Path("frames.dat")));
        const std::string frames = engine::io::ReadFile(Path("frames.dat")).value();
        EXPECT_EQ(frames.substr(4, 4), "BZh9");
        EXPECT_EQ(frames.substr(4), engine::io::Bzip2Compress(data, 9)) << "same bytes as one call";
        EXPECT_EQ(ZipUtil::DecompressBytes(frames), data);
    }
}

TEST_F(ZipUtilTest, FrameByFrameDecompressionWorksInBoundedSteps) {
    ZipUtil* zip = ZipUtil::Instance();
    struct Case {
        std::size_t size;
        int framesToComplete;
    };
    // A step covers 65,536 bytes. One byte less completes within the call, exactly one step needs
    // a tick to find the end, and 131,079 bytes need two, the last 7 bytes being left for the
    // second tick.
    for (const Case c : {Case{0, 0}, Case{65'535, 0}, Case{65'536, 1}, Case{65'536 * 2 + 7, 2}}) {
        SCOPED_TRACE(c.size);
        const std::string data = Text(c.size);
        ZipUtil::CompressBytesToFile(data, Path("d.dat"));
        std::optional<std::string> got;
        zip->AsyncLoadFileData(engine::io::ReadFile(Path("d.dat")).value(), [&](const std::string& s) { got = s; });
        for (int i = 0; i < c.framesToComplete; ++i) {
            EXPECT_FALSE(got.has_value());
            runtime.Tick();
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, data);
    }
    EXPECT_TRUE(engine::Log::Contains("DecompressBytesFromFile start : "));
    EXPECT_TRUE(engine::Log::Contains("DecompressBytesFromFile end : "));
}

TEST_F(ZipUtilTest, BadInputIsRefusedOrStoppedWithALogLine) {
    const std::string data = Text(200'000);
    const std::string good = Prefix(200'000) + engine::io::Bzip2Compress(data, 9);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t oneShotSize;  // what DecompressBytes returns
        const char* logged;
    };
    // The first three cases are refused because of the prefix and return nothing. The last two
    // have an acceptable prefix, so the result keeps the promised size although the stream cannot
    // fill it.
    const Case cases[] = {
        {"shorter than the prefix", "ab", 0, "too short for a length prefix"},
        {"negative length", Prefix(-5) + engine::io::Bzip2Compress("x", 1), 0, "length prefix -5 refused"},
        {"absurd length", Prefix(ZipUtil::kMaxLength + 1) + engine::io::Bzip2Compress("x", 1), 0, "refused"},
        {"truncated stream", good.substr(0, good.size() / 2), 200'000, "ends before its end marker"},
        {"not bzip2", Prefix(100'000) + std::string(500, 'z'), 100'000, "damaged"},
    };
    ZipUtil* zip = ZipUtil::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearRecent();
        const std::string out = ZipUtil::DecompressBytes(c.bytes);
        EXPECT_EQ(out.size(), c.oneShotSize);
        EXPECT_TRUE(engine::Log::Contains(c.logged, LogLevel::Error));

        // Cleared again so that the second log check can only be met by the coroutine's own error.
        engine::Log::ClearRecent();
        bool completed = false;
        zip->AsyncLoadFileData(c.bytes, [&](const std::string&) { completed = true; });
        // At 65,536 bytes a step, even 200,000 bytes would be done after 3 ticks, so a wrong
        // completion would show within 8.
        for (int i = 0; i < 8; ++i) runtime.Tick();
        EXPECT_FALSE(completed) << "bad input ends the routine without completing";
        EXPECT_TRUE(engine::Log::Contains(c.logged, LogLevel::Error));
    }
    // The truncated stream's missing bytes stay zero; what was read is exact.
    const std::string cut = ZipUtil::DecompressBytes(cases[3].bytes);
    // The source text has no zero byte, so everything behind the last non-zero byte is unfilled.
    // If nothing at all was decoded, npos wraps around and the count equals the whole size.
    const std::size_t zeros = cut.size() - cut.find_last_not_of('\0') - 1;
    EXPECT_GT(zeros, 0u);
    EXPECT_EQ(cut.substr(0, cut.size() - zeros), data.substr(0, cut.size() - zeros));
}

TEST_F(ZipUtilTest, StreamShorterThanThePrefixLeavesTheRestZero) {
    // The prefix promises 70,000 bytes and the stream holds 5. Unlike a truncated stream this one
    // ends properly, so the coroutine still completes.
    const std::string bytes = Prefix(70'000) + engine::io::Bzip2Compress("hello", 1);
    const std::string out = ZipUtil::DecompressBytes(bytes);
    ASSERT_EQ(out.size(), 70'000u);
    EXPECT_EQ(out.substr(0, 5), "hello");
    EXPECT_EQ(out.find_first_not_of('\0', 5), std::string::npos);

    std::optional<std::string> got;
    ZipUtil::Instance()->AsyncLoadFileData(bytes, [&](const std::string& s) { got = s; });
    runtime.Tick();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, out);
}

TEST_F(ZipUtilTest, TextReaderTakesThePlainOrTheUrlBranch) {
    ASSERT_TRUE(engine::io::WriteFileAtomic(Path("save.dat"), "{\"level\":5}"));
    ZipUtil* zip = ZipUtil::Instance();

    std::optional<std::string> plain;
    zip->DownloadDataFromPath(Path("save.dat"), [&](const std::string& s) { plain = s; });
    ASSERT_TRUE(plain.has_value()) << "a plain path completes within the call";
    EXPECT_EQ(*plain, "{\"level\":5}");

    std::optional<std::string> missing;
    zip->DownloadDataFromPath(Path("nope.dat"), [&](const std::string& s) { missing = s; });
    EXPECT_EQ(missing, "");
    EXPECT_TRUE(engine::Log::Contains("File not found : " + Path("nope.dat"), LogLevel::Error));

    std::optional<std::string> url;
    zip->DownloadDataFromPath("file://" + Path("save.dat"), [&](const std::string& s) { url = s; });
    EXPECT_FALSE(url.has_value()) << "a URL read completes on a later frame";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return url.has_value(); }, [&] { runtime.Tick(); }));
    EXPECT_EQ(*url, "{\"level\":5}");

    engine::Paths::SetAssetPath(dir.path());
    std::optional<std::string> jar;
    zip->DownloadDataFromPath("jar:file:///data/app/base.apk!/assets/missing.dat", [&](const std::string& s) { jar = s; });
    EXPECT_FALSE(jar.has_value());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return jar.has_value(); }, [&] { runtime.Tick(); }));
    // A failed URL read still calls back, with empty text, just as a missing plain file does; the
    // text alone does not tell failure from an empty file.
    EXPECT_EQ(*jar, "");
    engine::Paths::Reset();
}
