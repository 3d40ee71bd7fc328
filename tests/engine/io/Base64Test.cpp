/*
 * Checks Base64 in both directions against known pairs, then the decoder's tolerance for white
 * space and its refusals.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

#include <string>

TEST(Base64, EncodesTheStandardVectorsAndReadsThemBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\x10", 3), "AP8Q"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(engine::io::Base64Encode(bytes), text);
        EXPECT_EQ(engine::io::Base64Decode(text), bytes) << text;
    }
    // A line break between groups and a space at the end are skipped.
    EXPECT_EQ(engine::io::Base64Decode("Zm9v\nYmFy "), "foobar");
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // Covers a wrong length, a foreign character, too much padding, and padding before the end.
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg==Zm9v", "Zm=v", "€€€€"})
        EXPECT_FALSE(engine::io::Base64Decode(bad)) << bad;
}
