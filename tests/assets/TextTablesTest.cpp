// The shipped text tables: every language holds the same keys with the same placeholders, so a text added to
// one and forgotten in another fails here rather than showing its key to a player.
#include "engine/text/TextTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace {

const std::filesystem::path kTexts = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "text";

std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(ShippedTexts, EveryLanguageHasTheEnglishKeysWithTheSamePlaceholders) {
    std::string error;
    const auto english = engine::text::TextTable::Load(kTexts / "en.json", &error);
    ASSERT_TRUE(english.has_value()) << error;
    EXPECT_TRUE(std::filesystem::exists(kTexts / "ko.json")) << "the Korean table ships beside the English one";
    for (const auto& file : std::filesystem::directory_iterator(kTexts)) {
        if (file.path().extension() != ".json" || file.path().stem() == "en") continue;
        const auto table = engine::text::TextTable::Load(file.path(), &error);
        ASSERT_TRUE(table.has_value()) << file.path().filename() << ": " << error;
        const std::string name = file.path().filename().string();
        for (const auto& [key, text] : english->entries()) {
            const std::string* other = table->Find(key);
            if (!other) {
                ADD_FAILURE() << name << " lacks \"" << key << "\"";
                continue;
            }
            EXPECT_EQ(Placeholders(*other), Placeholders(text)) << name << ": \"" << key << "\"";
            EXPECT_FALSE(other->empty()) << name << ": \"" << key << "\"";
        }
        for (const auto& [key, text] : table->entries())
            EXPECT_NE(english->Find(key), nullptr) << name << " has \"" << key << "\", which en.json lacks";
    }
}

}  // namespace
