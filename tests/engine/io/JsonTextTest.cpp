// Parsing outside text: refused by shape (nesting, very wide ordered objects) before the parser runs, and
// never thrown out of.
#include "engine/io/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string WideObject(std::size_t members) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
}

}  // namespace

TEST(JsonText, NestingIsCountedOutsideStringsOnly) {
    std::string why;
    EXPECT_TRUE(engine::io::ParseJson(Nested(engine::io::kMaxJsonDepth), &why)) << why;
    EXPECT_FALSE(engine::io::ParseOrderedJson(Nested(engine::io::kMaxJsonDepth + 1), &why));
    EXPECT_NE(why.find("nested deeper than 64 levels"), std::string::npos) << why;
    // Brackets and escaped quotes inside a string are text, not nesting.
    const std::string inString = "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]";
    const auto parsed = engine::io::ParseOrderedJson(inString, &why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_EQ(parsed->at(0).get<std::string>().size(), 401u);
}

TEST(JsonText, AnOrderedObjectWiderThanTheBoundIsRefusedASortedOneIsNot) {
    std::string why;
    EXPECT_TRUE(engine::io::ParseOrderedJson(WideObject(engine::io::kMaxOrderedMembers), &why)) << why;
    EXPECT_FALSE(engine::io::ParseOrderedJson(WideObject(engine::io::kMaxOrderedMembers + 1), &why));
    EXPECT_NE(why.find("more than 4096 members"), std::string::npos) << why;
    // Members of nested objects count for their own object; colons inside strings count for none.
    EXPECT_TRUE(engine::io::ParseOrderedJson("[" + WideObject(3000) + "," + WideObject(3000) + "]", &why)) << why;
    EXPECT_TRUE(engine::io::ParseOrderedJson("{\"a\":\"" + std::string(5000, ':') + "\"}", &why)) << why;
    EXPECT_TRUE(engine::io::ParseJson(WideObject(engine::io::kMaxOrderedMembers + 1), &why)) << why;
}

TEST(JsonText, BadTextGivesTheReasonAndThrowsNothing) {
    for (const char* bad : {"", "{", "[1,]", "\"\xff\"", "[1e400]", "{\"a\" 1}", "]]]]", "\"unterminated"}) {
        std::string why;
        EXPECT_FALSE(engine::io::ParseOrderedJson(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}
