/*
 * Checks the coin bonus button on the battle screen: when it is offered, how long it stays, what
 * its advert pays and how its waiting interval is kept. The seconds left until the next offer live
 * in the player record, while the offered sum and the button's own countdown live in the stage
 * controller. Tests write the interval directly instead of playing through it, then advance the
 * harness and read the button's visibility, fill and text.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/common/BotUIController.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ScriptedMobileAds.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

const std::string Button = "Canvas/Battle/BtnCoinAd";

// Looks the record up at each call, so nothing here holds a reference across a restart.
UserData& User() { return *DataManager::Instance()->UserData(); }

TEST(CoinBonusAmount, GrowsWithLevelAndStage) {
    // The base is 770 per stage plus 11,000, multiplied by 1.006 per level. Here that makes
    // 11,840.62, and the fraction is dropped.
    EXPECT_EQ(StageController::CoinAdAmount(1, 1), 11840);        // 1.006 x 11,770
    EXPECT_EQ(StageController::CoinAdAmount(100, 100), 160059);   // 1.006^100 x 88,000
    // At this level the power is far beyond an int, so the sum must stop at the maximum instead of
    // overflowing.
    EXPECT_EQ(StageController::CoinAdAmount(100000, 1), std::numeric_limits<int>::max());
}

class CoinBonus : public ::testing::Test {
protected:
    void SetUp() override {
        GameHarnessOptions options;
        // Scripted adverts load, open, earn and close only when a test says so. A test that never
        // calls FinishLoad therefore has no advert ready.
        options.scriptedAds = true;
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Boot());
        stage = StageController::Instance();
        ASSERT_NE(stage, nullptr);
        harness->Advance(1.5);  // past the opening fade, which takes the presses while it covers the screen
    }
    // A missing button counts as hidden, and so does one whose parent is inactive.
    bool ButtonShown() const {
        engine::GameObject* b = harness->Find(Button);
        return b && b->activeInHierarchy();
    }
    std::string Amount() const { return harness->Find(Button + "/Amount")->GetComponent<engine::ui::Text>()->text(); }
    // Runs from 0 to 1 over the button's life. Like Amount, it needs the button object to exist,
    // though it can be read while the button is hidden.
    float Fill() const { return harness->Find(Button + "/Timer")->GetComponent<engine::ui::Image>()->fillAmount(); }

    std::unique_ptr<GameHarness> harness;
    // Not owned, and fetched once in SetUp. Fetch it again before using it after a restart.
    StageController* stage = nullptr;
};

TEST_F(CoinBonus, ALostStageOffersItEarlyOnlyInTheSecondHalfOfTheInterval) {
    EXPECT_FALSE(ButtonShown());
    User().SetStageNum(5);
    // The halfway point is 600: with 601 seconds left a lost stage offers nothing, with 599 it
    // does, and the offer sets the interval to 0.
    User().coinAdIntervalTime = 601;
    stage->SetPrevStage();
    harness->Frame();
    EXPECT_FALSE(ButtonShown());

    User().coinAdIntervalTime = 599;
    stage->SetPrevStage();
    harness->Frame();
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(User().coinAdIntervalTime, 0);
    EXPECT_EQ(Amount(), "13,389");  // level 1, stage 3: 1.006 x (3 x 770 + 11,000)

    // Another lost stage while it shows restarts its minute but keeps the sum it offered.
    harness->Advance(10.0);
    stage->SetPrevStage();
    harness->Frame();
    // A sum worked out afresh for stage 2 would be 12,615, so the unchanged text shows that the
    // first offer was kept.
    EXPECT_EQ(Amount(), "13,389");
    EXPECT_EQ(stage->coinRvAmount, 13389);
    EXPECT_EQ(stage->coinRvBtnCooltime, StageController::CoinAdButtonTicks);
}

TEST_F(CoinBonus, TheButtonLivesSixtySecondsWithItsFillThenANewIntervalRuns) {
    // Offered by the interval's own end (an early offer would be renewed at the interval's next tick).
    User().coinAdIntervalTime = 1;
    ASSERT_TRUE(harness->RunUntil([this] { return ButtonShown(); }, 3.0));
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    harness->Advance(0.1);
    // One tick is a tenth of a second, and 600 of them make up the minute.
    EXPECT_NEAR(Fill(), 1.0f / 600.0f, 1e-4f);
    harness->Advance(30.0);
    EXPECT_NEAR(Fill(), 0.5f, 0.01f);
    // Brings the total to 60.3 seconds, just past the end of the button's life.
    harness->Advance(30.2);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_GE(User().coinAdIntervalTime, 1198);
    // The next offer comes when that interval has run out.
    User().coinAdIntervalTime = 2;
    harness->Advance(4.0);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(CoinBonus, TheAdvertPaysTheSumAtTwentySecondsAndHidesTheButton) {
    ScriptedMobileAds* ads = harness->Ads();
    ads->LastRewarded().FinishLoad();
    User().coinAdIntervalTime = 0;
    stage->TrySetCoinAdButton();
    harness->Advance(20.0);
    // Taken before the advert pays, since payment sets the stage's sum back to 0.
    const int offered = stage->coinRvAmount;
    ASSERT_GT(offered, 0);
    const int before = User().GetCoin();
    const auto counted = User().myStatisticsInfo.coinByCoinBonus;
    ASSERT_TRUE(harness->Click(Button));
    ads->LastRewarded().Open();
    ads->LastRewarded().Earn();
    ads->LastRewarded().Close();
    harness->Frame(2);
    EXPECT_GE(User().GetCoin() - before, offered);
    EXPECT_LT(User().GetCoin() - before, offered + 200);  // and only the kills' coins besides
    // The statistic counts the bonus alone, so it can be compared exactly, unlike the purse, which
    // kills also fill.
    EXPECT_EQ(User().myStatisticsInfo.coinByCoinBonus - counted, offered);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(stage->coinRvAmount, 0);
    EXPECT_GE(User().coinAdIntervalTime, 1198);
    // The first offer had about 40 seconds left when it was paid, so 45 more would expose a
    // countdown that was still running.
    harness->Advance(45.0);
    EXPECT_FALSE(ButtonShown()) << "the old button life must not come back";
}

TEST_F(CoinBonus, WithoutAnAdvertThePressOpensTheLoadingTabAndTheButtonStays) {
    User().coinAdIntervalTime = 0;
    stage->TrySetCoinAdButton();
    harness->Frame();
    ASSERT_TRUE(harness->Click(Button));
    EXPECT_TRUE(GameHarness::LogContains("광고 아직 로드 안됨", engine::LogLevel::Error));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::AdLoading);
    EXPECT_TRUE(ButtonShown());
    // A failed reward leaves the offer standing, so the player can press again.
    stage->RewardCoinADResult(false);
    EXPECT_TRUE(GameHarness::LogContains("광고 보상 획득 실패", engine::LogLevel::Error));
    EXPECT_TRUE(ButtonShown());
}

TEST_F(CoinBonus, TheUpgradeTabAsksForItWhenNothingIsAffordable) {
    // 500 lies in the half of the interval where an early offer is allowed, leaving the purse to
    // decide the outcome.
    User().coinAdIntervalTime = 500;
    User().SetCoin(0);
    ASSERT_TRUE(harness->Click("Canvas/BotMenu/Upgrade"));
    EXPECT_TRUE(ButtonShown());
    // This press closes the tab, so that the next one opens it again and repeats the check.
    ASSERT_TRUE(harness->Click("Canvas/BotMenu/Upgrade"));
    stage->RewardCoinADResult(true);  // hides it again with a fresh interval
    // Set back to 500 because the paid reward began a full interval, which would rule out an early
    // offer whatever the purse held.
    User().coinAdIntervalTime = 500;
    User().SetCoin(100);
    ASSERT_TRUE(harness->Click("Canvas/BotMenu/Upgrade"));
    EXPECT_FALSE(ButtonShown());
}

TEST_F(CoinBonus, TheIntervalIsKeptInThePlayerRecordAcrossRestarts) {
    harness->Advance(5.0);
    const int left = User().coinAdIntervalTime;
    EXPECT_LE(left, 1196);
    ASSERT_TRUE(harness->Restart());
    // The margin of 2 covers seconds that tick away around the restart. An interval started anew
    // would normally land outside it.
    EXPECT_NEAR(User().coinAdIntervalTime, left, 2);
}

}  // namespace
