// The shipped text tables: every language holds the same keys with the same placeholders, so a text added to
// one and forgotten in another fails here rather than showing its key to a player.
#include "engine/text/TextTable.h"

#include "engine/core/Paths.h"
#include "engine/text/Texts.h"
#include "game/model/DataTexts.h"
#include "game/model/GameBaseData.h"
#include "game/model/GameDataLoader.h"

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

namespace {

// The English table holds the designers' own names and descriptions, so the two must not drift apart: a
// name changed in the designer data and not here (or the other way round) fails.
TEST(ShippedTexts, TheEnglishTableNamesWhatTheDesignersTablesName) {
    engine::Paths::SetAssetPath(std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets");
    engine::text::Texts::Reset();
    ASSERT_TRUE(engine::text::Texts::SetLanguage("en"));
    const auto data = GameDataLoader::LoadGameBaseData(std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "data");
    ASSERT_NE(data, nullptr);
    const std::string none = "<not in the text table>";
    const EquipBaseData& equip = data->equipBaseData;
    for (const auto* list : {&equip.swordEquipInfos, &equip.shieldEquipInfos, &equip.helmetEquipInfos,
                             &equip.armorEquipInfos, &equip.ringEquipInfos})
        for (const EquipInfo& info : *list)
            EXPECT_EQ(DataTexts::EquipName(info.type, info.id, none), info.name) << ToString(info.type) << " " << info.id;
    for (const SkillInfo& info : data->skillBaseData.skillInfos) {
        EXPECT_EQ(DataTexts::SkillName(info), info.name);
        EXPECT_EQ(DataTexts::SkillDesc(info), info.desc);
    }
    for (const MaterialInfo& info : data->materialBaseData.materialInfos) {
        EXPECT_EQ(DataTexts::MaterialName(info), info.name);
        EXPECT_EQ(DataTexts::MaterialDesc(info), info.desc);
    }
    for (const AuraInfo& info : data->auraBaseData.auraInfos) EXPECT_EQ(DataTexts::AuraName(info), info.name);
    // Every entry is looked up: none of the keys above is missing (a miss gives back the designers' text).
    for (const SkillInfo& info : data->skillBaseData.skillInfos) {
        SkillInfo blank = info;
        blank.name = none;
        EXPECT_NE(DataTexts::SkillName(blank), none) << ToString(info.type);
    }
    engine::text::Texts::Reset();
    engine::Paths::Reset();
}

}  // namespace
