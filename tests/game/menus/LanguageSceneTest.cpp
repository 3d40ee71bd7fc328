// The language the game speaks: the device's when the game has its table, the player's choice in the settings
// popup from then on, switched at once on every shown label and kept across starts.
#include "engine/core/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/text/Texts.h"
#include "game/services/LanguageSetting.h"
#include "tests/game/TestFolder.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

namespace {

using test::Say;

constexpr const char* kCard = "PopupCanvas/SettingPopup/Card/";
constexpr const char* kUpgradeCaption = "Canvas/BotMenu/Upgrade/Caption";

TEST(SystemLanguageTest, TheLocaleNamesTheLanguage) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {{"ko_KR.UTF-8", "ko"}, {"en_GB", "en"}, {"DE", "de"}, {"C", ""}, {"C.UTF-8", ""},
                 {"POSIX", ""}, {"", ""}, {"sr@latin", "sr"}, {"../x", ""}};
    for (const Case& c : cases) EXPECT_EQ(engine::platform::SystemLanguage::FromLocale(c.locale), c.code) << c.locale;
}

TEST(LanguageScene, TheDeviceLanguageDecidesAndAnUnknownOneMeansEnglish) {
    for (const auto& [device, shown] : {std::pair{"ko", "강화"}, std::pair{"fr", "Upgrade"}, std::pair{"", "Upgrade"}}) {
        GameHarnessOptions options;
        options.language = device;
        GameHarness harness(options);
        ASSERT_TRUE(harness.Boot());
        EXPECT_EQ(Say(harness, kUpgradeCaption), shown) << device;
    }
}

TEST(LanguageScene, TheSettingsRowSwitchesEveryShownTextAtOnceAndTheChoiceIsKept) {
    TestFolder data;
    GameHarnessOptions options;
    options.dataDir = data.path();
    {
        GameHarness harness(options);
        ASSERT_TRUE(harness.Boot());
        ASSERT_TRUE(harness.Click("Canvas/TopBar/Settings"));
        harness.Advance(0.5);
        EXPECT_EQ(Say(harness, std::string(kCard) + "Language/Caption"), "Language");
        EXPECT_EQ(Say(harness, std::string(kCard) + "Language/ko/Caption"), "한국어");
        EXPECT_EQ(Say(harness, std::string(kCard) + "Music/Caption"), "Music");

        ASSERT_TRUE(harness.Click(std::string(kCard) + "Language/ko"));
        harness.Frame();
        // The popup that was tapped, the battle screen behind it and a stage caption built from arguments.
        EXPECT_EQ(Say(harness, std::string(kCard) + "Music/Caption"), "음악");
        EXPECT_EQ(Say(harness, std::string(kCard) + "Ribbon/Text"), "설정");
        EXPECT_EQ(Say(harness, kUpgradeCaption), "강화");
        EXPECT_EQ(Say(harness, "Canvas/StageBar/Normal/Title").rfind("스테이지 ", 0), 0u) << Say(harness, "Canvas/StageBar/Normal/Title");
        EXPECT_EQ(engine::Prefs::GetString(LanguageSetting::PrefsKey), "ko");
    }
    GameHarness again(options);  // an English device: the stored choice wins
    ASSERT_TRUE(again.Boot());
    EXPECT_EQ(Say(again, kUpgradeCaption), "강화");
}

}  // namespace
