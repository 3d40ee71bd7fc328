#include "game/menus/upgrade/UITabUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/characters/Hunter.h"
#include "game/menus/common/BotUIController.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/stage/HpGauge.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string Cells = "Canvas/Tabs/Upgrade/Body/List/Viewport/Content/";

UserData& User() { return *DataManager::Instance()->UserData(); }

// Separate markers for an object that is missing or inactive and for one without a Text component,
// so a failed comparison tells which it was.
std::string TextAt(GameHarness& harness, const std::string& path) {
    engine::GameObject* object = harness.Find(path);
    if (!object || !object->activeInHierarchy()) return "<hidden>";
    auto* text = object->GetComponent<engine::ui::Text>();
    return text ? text->text() : "<no text>";
}

// False for a missing object as well as for one hidden by itself or by a parent.
bool Shown(GameHarness& harness, const std::string& path) {
    engine::GameObject* object = harness.Find(path);
    return object && object->activeInHierarchy();
}

/// The game booted, the coins set, and the Upgrade tab opened through its bottom button.
class UpgradeTab : public ::testing::Test {
protected:
    // The balance is set between boot and click, so the cells are first shown with it. The last
    // assert confirms that the click really opened the tab.
    void Open(int coins) {
        ASSERT_TRUE(harness.Boot());
        User().SetCoin(coins);
        ASSERT_TRUE(harness.Click("Canvas/BotMenu/Upgrade"));
        ASSERT_TRUE(Shown(harness, "Canvas/Tabs/Upgrade"));
    }
    GameHarness harness;
};

TEST_F(UpgradeTab, NewPlayerSeesLevelOnePricesGainsAndValues) {
    Open(0);
    EXPECT_EQ(TextAt(harness, "Canvas/Tabs/Upgrade/Ribbon/Title"), "Upgrade");
    EXPECT_EQ(TextAt(harness, Cells + "Power/Level"), "Lv. 1 Attack");
    EXPECT_EQ(TextAt(harness, Cells + "Hp/Level"), "Lv. 1 HP");
    EXPECT_EQ(TextAt(harness, Cells + "Recovery/Level"), "Lv. 1 HP Recovery");
    EXPECT_EQ(TextAt(harness, Cells + "Power/Next"), "+5");
    EXPECT_EQ(TextAt(harness, Cells + "Hp/Next"), "+50");
    EXPECT_EQ(TextAt(harness, Cells + "Recovery/Next"), "+5");
    const Hunter* hero = StageController::Instance()->hunter.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(TextAt(harness, Cells + "Hp/Current"), UtilityFunctions::GetAmountWithComma(static_cast<int>(hero->GetMaxHp())));
    for (const char* stat : {"Power", "Hp", "Recovery"}) {
        // No coins: the grey plate with its price in place of the button.
        EXPECT_FALSE(Shown(harness, Cells + stat + "/Buy/Button")) << stat;
        EXPECT_EQ(TextAt(harness, Cells + stat + "/Buy/Disabled/Price/Text"), "100") << stat;
        EXPECT_EQ(harness.Find(Cells + stat + "/Buy/Button/Price/Text")->GetComponent<engine::ui::Text>()->text(), "100");
    }
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Upgrade/Close"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);
}

TEST_F(UpgradeTab, ExactPriceBuysOneLevelLeavesNothingAndHidesTheButton) {
    Open(100);
    ASSERT_TRUE(Shown(harness, Cells + "Power/Buy/Button"));
    const float powerBefore = StageController::Instance()->hunter->GetPower();
    ASSERT_TRUE(harness.Click(Cells + "Power/Buy/Button"));
    EXPECT_EQ(User().GetCoin(), 0);
    EXPECT_EQ(User().powerLv, 2);
    EXPECT_FLOAT_EQ(StageController::Instance()->hunter->GetPower() - powerBefore, 5.0f * 1.0f)
        << "the new player has no equipment or rebirth multiplier";
    EXPECT_EQ(TextAt(harness, Cells + "Power/Level"), "Lv. 2 Attack");
    EXPECT_EQ(TextAt(harness, Cells + "Power/Buy/Disabled/Price/Text"), "200");
    EXPECT_EQ(TextAt(harness, "Canvas/TopBar/Coin/Text"), "0");
    for (const char* stat : {"Power", "Hp", "Recovery"}) EXPECT_FALSE(Shown(harness, Cells + stat + "/Buy/Button")) << stat;
    // Coins earned later bring the button back within about a second.
    User().SetCoin(250);
    harness.Advance(1.1);
    EXPECT_TRUE(Shown(harness, Cells + "Power/Buy/Button"));
    EXPECT_TRUE(Shown(harness, Cells + "Hp/Buy/Button"));
    EXPECT_EQ(User().powerLv, 2) << "the tap that emptied the purse left no hold behind";
}

TEST_F(UpgradeTab, HoldingRepeatsFasterAndStopsWhenTheCoinsRunOut) {
    Open(600);  // 100 + 200 + 300: three attack levels
    ASSERT_TRUE(harness.Press(Cells + "Power/Buy/Button"));
    EXPECT_EQ(User().powerLv, 2);  // the press itself buys one
    harness.Advance(0.25);
    EXPECT_EQ(User().powerLv, 2);
    harness.Advance(0.1);  // first repeat after 0.3 s
    EXPECT_EQ(User().powerLv, 3);
    harness.Advance(3.0);
    EXPECT_EQ(User().powerLv, 4);
    EXPECT_LT(User().GetCoin(), 400);  // the kills meanwhile paid a little, not the next level
    EXPECT_FALSE(Shown(harness, Cells + "Power/Buy/Button"));
    harness.Release();
    EXPECT_EQ(TextAt(harness, Cells + "Power/Level"), "Lv. 4 Attack");
}

TEST_F(UpgradeTab, HoldingLongReachesOneUpgradePerFrame) {
    // Enough for 199 purchases from level 1 (100 + 200 + ... + 19,900 = 1,990,000), so the repeat
    // rate is the limit here and not the coins.
    Open(2'000'000);
    ASSERT_TRUE(harness.Press(Cells + "Recovery/Buy/Button"));
    harness.Advance(2.0);  // 0.3 + 0.27 + ... + 0.03 = 1.65 s: ten repeats, then one every frame
    const int before = User().recoveryLv;
    // At full speed ten frames must give exactly ten levels.
    harness.Frame(10);
    EXPECT_EQ(User().recoveryLv - before, 10);
    harness.Release();
    // The hold ends with the release: five more frames buy nothing.
    harness.Frame(5);
    EXPECT_EQ(User().recoveryLv - before, 10);
}

TEST_F(UpgradeTab, HpUpgradeRefillsTheGaugeToTheNewMaximum) {
    Open(100);
    StageController* stage = StageController::Instance();
    const float maxBefore = stage->hunter->GetMaxHp();
    ASSERT_TRUE(harness.Click(Cells + "Hp/Buy/Button"));
    EXPECT_FLOAT_EQ(stage->hunter->GetMaxHp(), maxBefore + 50.0f);
    EXPECT_EQ(TextAt(harness, Cells + "Hp/Current"), UtilityFunctions::GetAmountWithComma(static_cast<int>(maxBefore + 50.0f)));
    // The gauge keeps a maximum of its own, which has to follow the hunter's or the bar would be
    // drawn against the old one.
    EXPECT_FLOAT_EQ(stage->_hpGauge->_maxHp, maxBefore + 50.0f);
}

}  // namespace

// The tabs reach the battle through the handle the bottom menu was given; once the battlefield is gone the
// handle reads as absent, and a purchase still pays on the record without touching the destroyed stage.
TEST_F(UpgradeTab, TheMenuReachesTheStageUntilTheBattlefieldIsGone) {
    Open(1000);
    BotUIController* bot = harness.Get<BotUIController>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Stage(), static_cast<IStageServices*>(StageController::Instance()));
    engine::Destroy(harness.Find("Battlefield"));
    harness.Frame();
    EXPECT_EQ(bot->Stage(), nullptr);
    ASSERT_TRUE(harness.Click(Cells + "Power/Buy/Button"));
    EXPECT_EQ(User().powerLv, 2);
    EXPECT_EQ(User().GetCoin(), 900);
    EXPECT_EQ(TextAt(harness, Cells + "Power/Current"), "0") << "no hero to read the value from";
}

namespace {

/// The rows whose hand shows, by row name.
std::vector<std::string> HandsShown(GameHarness& harness) {
    std::vector<std::string> shown;
    for (const char* stat : {"Power", "Hp", "Recovery"})
        if (Shown(harness, Cells + stat + "/Advice")) shown.push_back(stat);
    return shown;
}

void SetLevels(int power, int hp, int recovery) {
    User().powerLv = power;
    User().hpLv = hp;
    User().recoveryLv = recovery;
    User().CheckAndSetTotalAbility();
}

}  // namespace

// The first dragon (stage 10) breathes fire every few seconds through a long fight: a hero who heals too
// slowly between breaths is shown HP Recovery, one whom two breaths fell HP, one who takes many breaths but
// swings too weakly Attack.
TEST(UpgradeTabAdvice, TheHandPointsAtWhatTheNextDragonAsksFor) {
    struct Case {
        int power, hp, recovery;
        const char* shown;
    };
    for (const Case& c : {Case{8, 8, 7, "Recovery"}, Case{12, 2, 9, "Hp"}, Case{1, 10, 8, "Power"}}) {
        GameHarness harness;
        ASSERT_TRUE(harness.Boot());
        SetLevels(c.power, c.hp, c.recovery);
        User().SetCoin(100'000);
        ASSERT_TRUE(harness.Click("Canvas/BotMenu/Upgrade"));
        harness.Frame();
        EXPECT_EQ(HandsShown(harness), std::vector<std::string>{c.shown}) << c.power << "/" << c.hp << "/" << c.recovery;
        EXPECT_EQ(TextAt(harness, Cells + c.shown + "/Advice/Tag/Caption"), "Best vs. the dragon");
        if (const char* dir = std::getenv("BRANNOCH_ADVICE_PICTURE")) {
            auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
            engine::render::RenderSystem::RenderFrame(*renderer);
            engine::render::Screenshot::SavePng(*renderer, std::string(dir) + "/upgrade-advice-" + c.shown + ".png");
        }
    }
}
