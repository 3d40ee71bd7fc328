// The text table: look-up by key, positional arguments, missing keys, and labels that follow the language.
#include "engine/text/TextTable.h"
#include "engine/text/Texts.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/game/TestFolder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

using engine::text::Texts;

namespace {

// Placeholders go by index, not by order of appearance: "{1} / {0}" with a, b gives "b / a". The
// last case passes eleven arguments so that index 10 exists, and both digits must be read as one
// number.
TEST(FormatTextTest, PlaceholdersTakeTheirArgumentsAndAnythingElseStays) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"Requires Lv. {0}", {"10"}, "Requires Lv. 10"},
        {"{1} / {0}", {"a", "b"}, "b / a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{2} left", {"a"}, "{2} left"},  // no such argument: visible, not blank
        {"{} {x} {", {"a"}, "{} {x} {"},
        {"<color=#FFC200>{0}</color>", {"5"}, "<color=#FFC200>5</color>"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::text::FormatText(c.pattern, c.args), c.out) << c.pattern;
}

TEST(TextTableTest, RefusesWhatIsNotAnObjectOfStrings) {
    // In turn an array, a value that is a number, a truncated object and a bare string. Each must
    // give no table and also fill in the error.
    for (const char* bad : {"[]", "{\"a\": 1}", "{\"a\": ", "\"a\""}) {
        std::string error;
        EXPECT_FALSE(engine::text::TextTable::Parse(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The error pointer may be left out. Placeholders stay raw in the table, since filling them in
    // is FormatText's work.
    const auto table = engine::text::TextTable::Parse(R"({"a": "A", "b": "{0} b"})");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table->Find("b"), "{0} b");
    EXPECT_EQ(table->Find("c"), nullptr);
}

struct TextsFixture : ::testing::Test {
    TestFolder folder;
    // Texts, Paths and Log keep static state between tests. Without the reset a table read earlier
    // could answer here, and without clearing the log the count of messages could include older
    // ones.
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "text");
        folder.Write("text/en.json", R"({"greet": "Hello {0}", "only.en": "English"})");
        folder.Write("text/ko.json", R"({"greet": "안녕 {0}"})");
        folder.Write("text/xx.json", "not json");
        engine::Paths::SetAssetPath(folder.path());
        Texts::Reset();
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        engine::Paths::Reset();
        Texts::Reset();
    }
};

TEST_F(TextsFixture, FallbackLanguageIsReadOnFirstUseAndMissingKeysShowThemselvesLoggedOnce) {
    EXPECT_EQ(Texts::Language(), "en");
    EXPECT_EQ(Texts::Format("greet", "Lee"), "Hello Lee");
    EXPECT_EQ(Texts::Format("greet", 7), "Hello 7");
    EXPECT_EQ(Texts::Get("no.such"), "no.such");
    EXPECT_EQ(Texts::Format("no.such", "x"), "no.such");
    // The key was missed twice, by Get and by Format, yet is logged once.
    EXPECT_EQ(engine::Log::Count("No text \"no.such\""), 1u);
}

TEST_F(TextsFixture, LanguageChangeReReadsLabelsAndTellsListeners) {
    test::UiRuntime rt;
    // Set again once the runtime exists, so that the look-ups below read this folder whatever the
    // runtime's set-up did to the path.
    engine::Paths::SetAssetPath(folder.path());
    engine::ui::UiNode canvas = engine::ui::UiBuilder::Canvas("Canvas");
    engine::ui::UiNode label = canvas.Child("Label").Size(400, 80).Text("", canvas.style().body).Key("greet", {"Kim"});
    EXPECT_EQ(label.text()->text(), "Hello Kim");
    int told = 0;
    const int id = Texts::Subscribe([&] { ++told; });

    // KeyArg makes the argument a key itself, looked up anew in each language. Its text "Hello
    // {0}" goes in as it is: the inserted {0} is not filled again.
    engine::ui::UiNode nested = canvas.Child("Nested").Size(400, 80).Text(engine::text::TextKey("greet", {Texts::KeyArg("greet")}), canvas.style().body);
    EXPECT_EQ(nested.text()->text(), "Hello Hello {0}");

    EXPECT_TRUE(Texts::SetLanguage("ko"));
    EXPECT_EQ(label.text()->text(), "안녕 Kim");
    EXPECT_EQ(nested.text()->text(), "안녕 안녕 {0}");
    // The Korean table lacks this key, and the English text does not stand in for it.
    EXPECT_EQ(Texts::Get("only.en"), "only.en");
    EXPECT_EQ(told, 1);

    EXPECT_FALSE(Texts::SetLanguage("xx"));  // unreadable table: nothing changes
    EXPECT_FALSE(Texts::SetLanguage("fr"));
    EXPECT_EQ(Texts::Language(), "ko");
    EXPECT_EQ(told, 1);
    // Listed by file, so xx appears although its table cannot be read.
    EXPECT_EQ((Texts::Available()), (std::vector<std::string>{"en", "ko", "xx"}));

    label.text()->SetText("plain");  // a plain text forgets its key
    // Unsubscribed before the switch back to English, so the count stays at 1.
    Texts::Unsubscribe(id);
    EXPECT_TRUE(Texts::SetLanguage("en"));
    EXPECT_EQ(label.text()->text(), "plain");
    EXPECT_EQ(told, 1);
}

}  // namespace
