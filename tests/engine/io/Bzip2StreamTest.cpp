/*
 * Checks bzip2 compression and decompression, both as one call and as streams fed or read in
 * pieces. Repetitive generated text goes through the output stream or Bzip2Compress and must come
 * back unchanged. Damaged input, output limits and bad block sizes must end in a reported failure.
 */
#include "engine/io/Bzip2InputStream.h"
#include "engine/io/Bzip2OutputStream.h"

#include <gtest/gtest.h>

#include <string>

using engine::io::Bzip2Compress;
using engine::io::Bzip2Decompress;
using engine::io::Bzip2InputStream;
using engine::io::Bzip2OutputStream;

namespace {

// The same size gives the same text on each call. The final resize cuts to the exact length, often
// in the middle of a record.
std::string SaveLikeText(std::size_t size) {
    std::string s;
    int i = 0;
    while (s.size() < size) {
        s += "{\"id\":" + std::to_string(i % 97) + ",\"level\":" + std::to_string(i % 13) + "},";
        ++i;
    }
    s.resize(size);
    return s;
}

}  // namespace

TEST(Bzip2Stream, PiecewiseFeedingGivesTheSameBytesAsOneCall) {
    const std::string text = SaveLikeText(300'000);
    // Block sizes count in units of 100,000 bytes, so this text needs several blocks at 1 and fits
    // into one at 9.
    for (int blockSize : {1, 9}) {
        Bzip2OutputStream out(blockSize);
        for (std::size_t i = 0; i < text.size(); i += 1024) ASSERT_TRUE(out.Write(std::string_view(text).substr(i, 1024)));
        ASSERT_TRUE(out.Finish());
        const std::string whole = Bzip2Compress(text, blockSize);
        EXPECT_EQ(out.Output(), whole);
        EXPECT_EQ(whole.substr(0, 4), std::string("BZh") + char('0' + blockSize));
        EXPECT_EQ(Bzip2Decompress(whole, text.size()).value(), text);
        EXPECT_FALSE(out.Write("more")) << "a finished stream takes no more input";
    }
}

// With no data blocks there remain the 4-byte header, a 6-byte end mark and a 4-byte checksum.
TEST(Bzip2Stream, EmptyInputIsAFourteenByteStream) {
    const std::string empty = Bzip2Compress("", 1);
    EXPECT_EQ(empty.size(), 14u);
    EXPECT_EQ(Bzip2Decompress(empty, 0).value(), "");
}

TEST(Bzip2Stream, PieceReadsAcrossChunkBoundaries) {
    // Not a multiple of the 65,536-byte buffer: three full pieces make 196,608 bytes and the last
    // holds 3,393. That piece is appended before the status is looked at again, so it isn't lost.
    const std::string text = SaveLikeText(200'001);
    const std::string packed = Bzip2Compress(text, 9);
    Bzip2InputStream in(packed);
    std::string back;
    char buf[65'536];
    while (in.status() == Bzip2InputStream::Status::Ok) back.append(buf, in.Read(buf, sizeof buf));
    EXPECT_EQ(in.status(), Bzip2InputStream::Status::End);
    EXPECT_EQ(back, text);
}

TEST(Bzip2Stream, BadStreamsStopInsteadOfSpinning) {
    const std::string text = SaveLikeText(50'000);
    const std::string packed = Bzip2Compress(text, 1);
    struct Case {
        const char* name;
        std::string bytes;
        Bzip2InputStream::Status expected;
    };
    std::string flipped = packed;
    // XOR with a non-zero value is sure to change the byte.
    flipped[packed.size() / 2] ^= 0x5A;
    const Case cases[] = {
        {"truncated in the middle", packed.substr(0, packed.size() / 2), Bzip2InputStream::Status::Truncated},
        {"missing the last byte", packed.substr(0, packed.size() - 1), Bzip2InputStream::Status::Truncated},
        {"nothing at all", "", Bzip2InputStream::Status::Truncated},
        {"not bzip2", "hello, this is plain text", Bzip2InputStream::Status::Corrupt},
        {"damaged block", flipped, Bzip2InputStream::Status::Corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bzip2InputStream in(c.bytes);
        std::string out(4096, '\0');
        // The cap turns a stream that stays Ok without progress into a failed check instead of a
        // hang. A thousand reads of 4,096 bytes are far more than the 50,000 needed.
        for (int reads = 0; reads < 1000 && in.status() == Bzip2InputStream::Status::Ok; ++reads)
            in.Read(out.data(), out.size());
        EXPECT_EQ(in.status(), c.expected);
        EXPECT_FALSE(in.Error().empty());
        EXPECT_EQ(in.Read(out.data(), 10), 0u) << "a failed stream stays failed";
        EXPECT_FALSE(Bzip2Decompress(c.bytes, text.size()).has_value());
    }
}

TEST(Bzip2Stream, DecompressRefusesOutputPastTheLimit) {
    const std::string packed = Bzip2Compress(std::string(1'000'000, 'a'), 9);
    EXPECT_LT(packed.size(), 100u);
    // The limit is inclusive: one byte less than the output refuses it, the exact size passes.
    EXPECT_FALSE(Bzip2Decompress(packed, 999'999).has_value());
    EXPECT_EQ(Bzip2Decompress(packed, 1'000'000)->size(), 1'000'000u);
}

TEST(Bzip2Stream, BlockSizeOutsideTheRangeFails) {
    // 0 and 10 lie just outside the allowed 1 to 9. The empty result can't be mistaken for a
    // compressed empty string, which has 14 bytes.
    for (int bad : {0, 10, -1}) {
        Bzip2OutputStream out(bad);
        EXPECT_TRUE(out.Failed());
        EXPECT_FALSE(out.Write("x"));
        EXPECT_FALSE(out.Error().empty());
        EXPECT_EQ(Bzip2Compress("x", bad), "");
    }
}
