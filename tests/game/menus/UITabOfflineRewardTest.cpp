/*
 * Checks what a returning player is paid for time away: the formula by itself, then the tab in a
 * booted game that is restarted after a given number of seconds. Return sets the stage, restarts,
 * optionally finishes loading an advert, and last records the coins that Earned measures from, so
 * it has to run before the other fixture helpers. The tests then leave the tab by claim, advert,
 * close button, another tab or a quit, and check what was paid, with some slack because the battle
 * goes on paying.
 */
#include "game/menus/offline/UITabOfflineReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/common/BotUIController.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/services/IRewardedAd.h"
#include "tests/harness/ScriptedMobileAds.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

const std::string Panel = "Canvas/Tabs/OfflineReward";

UserData& User() { return *DataManager::Instance()->UserData(); }

// A minute pays stage * 49 + 501 coins and only whole minutes count: stage 10 gives 991, times 90
// is 89,190, while 59 seconds give 0. The last case would exceed an int, and the result must stop
// at its maximum instead of wrapping.
TEST(OfflineRewardFormula, StageAndWholeMinutes) {
    EXPECT_EQ(UITabOfflineReward::RewardFor(10, 90 * 60), (10 * 49 + 501) * 90);
    EXPECT_EQ(UITabOfflineReward::RewardFor(10, 59), 0);
    EXPECT_EQ(UITabOfflineReward::RewardFor(1, 43200), 550 * 720);
    EXPECT_EQ(UITabOfflineReward::RewardFor(2'000'000'000, 43200), std::numeric_limits<int>::max());
}

/// A player on stage `stage` who comes back after `away` seconds; the advert SDK is scripted.
class OfflineReward : public ::testing::Test {
protected:
    void Return(int stage, std::int64_t away, bool advertLoaded = false) {
        GameHarnessOptions options;
        options.scriptedAds = true;
        harness = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(harness->Boot());
        User().SetStageNum(stage);
        ASSERT_TRUE(harness->Restart(away));
        if (advertLoaded) {
            harness->Ads()->LastRewarded().FinishLoad();
            harness->Advance(1.1);  // the tab's readiness check, once a second
        } else {
            harness->Frame();
        }
        // Taken last, so coins from kills during the start-up frames above stay out of Earned.
        coinsAtStart = User().GetCoin();
    }
    // A visible panel is not enough; the controller must also name this tab as the current one.
    bool Open() const {
        engine::GameObject* panel = harness->Find(Panel);
        return panel && panel->activeInHierarchy() && BotUIController::Instance()->CurrentTab() == EnumBotTab::OfflineReward;
    }
    // Reads the text even when the object is hidden, and needs the path to exist.
    std::string Text(const std::string& path) const {
        return harness->Find(Panel + "/" + path)->GetComponent<engine::ui::Text>()->text();
    }
    UITabOfflineReward& Tab() const { return *harness->Find(Panel)->GetComponent<UITabOfflineReward>(); }
    bool AdInteractable() const { return harness->Find(Panel + "/Body/AdClaim")->GetComponent<engine::ui::Button>()->interactable(); }
    int Earned() const { return User().GetCoin() - coinsAtStart; }
    // Plays an advert to its end, with the reward earned before the close. Two frames follow
    // before the caller looks at the result.
    void WatchAdvert() {
        auto& ad = harness->Ads()->LastRewarded();
        ad.Open();
        ad.Earn();
        ad.Close();
        harness->Frame(2);
    }

    // A pointer, because the options go in through the constructor and Return builds the harness
    // with scripted adverts.
    std::unique_ptr<GameHarness> harness;
    int coinsAtStart = 0;
};

// The kills of the first frames after start pay a few coins besides the reward.
constexpr int KillSlack = 300;

TEST_F(OfflineReward, NinetyMinutesAtStageTenShowTheTimeAndPayOnClaim) {
    Return(10, 90 * 60);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text("Ribbon/Title"), "Offline Reward");
    EXPECT_EQ(Text("Body/Time"), "Offline battle : <color=#FFE900>01h 30m</color> / 12h");
    EXPECT_EQ(Text("Body/Reward/Gold"), "89,190");
    EXPECT_EQ(Text("Body/Rate"), "991 coins a minute at stage 10");
    EXPECT_TRUE(harness->Find("Canvas/SkillDeck/Skills")->activeInHierarchy());
    ASSERT_TRUE(harness->Click(Panel + "/Body/Claim"));
    EXPECT_FALSE(Open());
    EXPECT_GE(Earned(), 89190);
    EXPECT_LT(Earned(), 89190 + KillSlack);
    EXPECT_FALSE(engine::Prefs::HasKey(UITabOfflineReward::UnpaidSecondsKey));
}

TEST_F(OfflineReward, TwentyHoursCountAsTwelve) {
    // 20 hours are 72,000 seconds, but the cap is 43,200, so 720 minutes at 550 coins pay 396,000.
    Return(1, 20 * 3600);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text("Body/Time"), "Offline battle : <color=#FFE900>12h 00m</color> / 12h");
    EXPECT_EQ(Tab().rewardCoin, 550 * 720);
    // What is paid is what was shown: the record after the claim, and its statistics.
    const auto counted = User().myStatisticsInfo.coinByOfflineReward;
    ASSERT_TRUE(harness->Click(Panel + "/Body/Claim"));
    EXPECT_GE(Earned(), 550 * 720);
    EXPECT_LT(Earned(), 550 * 720 + KillSlack);
    EXPECT_EQ(User().myStatisticsInfo.coinByOfflineReward - counted, 550 * 720);
}

TEST_F(OfflineReward, TheAdvertPaysTwiceExactlyOnce) {
    Return(10, 90 * 60, true);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(AdInteractable());
    ASSERT_TRUE(harness->Click(Panel + "/Body/AdClaim"));
    WatchAdvert();
    EXPECT_FALSE(Open());
    EXPECT_GE(Earned(), 2 * 89190);
    EXPECT_LT(Earned(), 2 * 89190 + KillSlack);
    const int afterAdvert = User().GetCoin();
    // A late second answer or another close pays nothing more.
    Tab().RewardCoinADResult(true);
    Tab().Close();
    // A third of the slack is 100 coins, far below the reward, so even one more plain payout would
    // show.
    EXPECT_LT(User().GetCoin() - afterAdvert, KillSlack / 3);
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);
}

TEST_F(OfflineReward, AFailedAdvertLeavesTheTabOpenAndUnpaid) {
    Return(10, 90 * 60, true);
    ASSERT_TRUE(harness->Click(Panel + "/Body/AdClaim"));
    harness->Ads()->LastRewarded().Open();
    harness->Ads()->LastRewarded().Close();  // closed without the reward
    harness->Frame(2);
    // The Korean text is matched as logged, so rewording the game's message means changing it here
    // too.
    EXPECT_TRUE(GameHarness::LogContains("광고 보상 획득 실패", engine::LogLevel::Error));
    EXPECT_TRUE(Open());
    EXPECT_LT(Earned(), KillSlack);
    // The failed advert must not use up the reward: the plain claim still pays in full.
    ASSERT_TRUE(harness->Click(Panel + "/Body/Claim"));
    EXPECT_GE(Earned(), 89190);
}

TEST_F(OfflineReward, TheAdvertButtonWaitsForALoadedAdvert) {
    Return(10, 90 * 60);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(AdInteractable());
    // Two seconds cover at least one readiness check; with the load unfinished, the button has to
    // stay off.
    harness->Advance(2.0);
    EXPECT_FALSE(AdInteractable());
    harness->Ads()->LastRewarded().FinishLoad();
    harness->Advance(1.05);
    EXPECT_TRUE(AdInteractable());
}

TEST_F(OfflineReward, AnotherTabOpeningOverItPaysThePlainRewardOnce) {
    Return(10, 90 * 60);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(harness->Click("Canvas/BotMenu/Upgrade"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Upgrade);
    EXPECT_GE(Earned(), 89190);
    const int paid = User().GetCoin();
    // A second click on the same menu button must not pay the reward again.
    ASSERT_TRUE(harness->Click("Canvas/BotMenu/Upgrade"));
    EXPECT_LT(User().GetCoin() - paid, KillSlack / 3);
    EXPECT_FALSE(engine::Prefs::HasKey(UITabOfflineReward::UnpaidSecondsKey));
}

TEST_F(OfflineReward, QuittingWhileOpenPaysNothingAndTheNextStartShowsItAgain) {
    Return(10, 90 * 60);
    ASSERT_TRUE(Open());
    const int before = User().GetCoin();
    // Zero seconds away add nothing, so the 01h 30m shown after this start can only come from the
    // unpaid time kept from the one before.
    ASSERT_TRUE(harness->Restart(0));
    EXPECT_LT(User().GetCoin() - before, KillSlack) << "quitting paid the reward";
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text("Body/Time"), "Offline battle : <color=#FFE900>01h 30m</color> / 12h");
    // Earned needs a new starting point, because this restart did not go through Return.
    coinsAtStart = User().GetCoin();
    ASSERT_TRUE(harness->Click(Panel + "/Close"));
    EXPECT_GE(Earned(), 89190);
    EXPECT_LT(Earned(), 89190 + KillSlack);
    // Paid: a quick restart offers nothing more.
    ASSERT_TRUE(harness->Restart(10));
    EXPECT_FALSE(Open());
}

// The desktop advertising SDK with its shipped load time, at 60 frames a second: the tab asks once a
// second while the load (longer than a second) runs; the x2 button must still light.
TEST(OfflineRewardDesktopAdvert, TheDoubleClaimLightsWithinASecondOfTheLoadAndPaysTwice) {
    // Built without scriptedAds, unlike the fixture, so nothing here calls FinishLoad and the load
    // has to complete by itself.
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    User().SetStageNum(10);
    ASSERT_TRUE(h.Restart(90 * 60));
    const std::string panel = Panel;
    ASSERT_TRUE(test::Shown(h, panel));
    auto* adButton = h.Find(panel + "/Body/AdClaim")->GetComponent<engine::ui::Button>();
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    // Asks the manager afresh each time and allows for there being no advert yet.
    auto loaded = [ads] { return ads->RewardedAd() != nullptr && ads->RewardedAd()->IsLoaded(); };
    ASSERT_TRUE(h.RunUntil(loaded, 6.0)) << "no advert ever finished loading";
    // Kept to compare identity: a readiness check that swapped in a new advert would change the
    // pointer.
    const IRewardedAd* advert = ads->RewardedAd();
    ASSERT_TRUE(h.RunUntil([adButton] { return adButton->interactable(); }, 1.0));
    EXPECT_EQ(ads->RewardedAd(), advert) << "the readiness checks replaced the loaded advert";
    EXPECT_TRUE(GameHarness::LogContains("HandleRewardedAdLoaded event received"));

    const int before = User().GetCoin();
    ASSERT_TRUE(h.Click(panel + "/Body/AdClaim"));  // headless: the advert plays out at once
    h.Frame(2);
    EXPECT_FALSE(test::Shown(h, panel));
    EXPECT_GE(User().GetCoin() - before, 2 * 89190);
    EXPECT_LT(User().GetCoin() - before, 2 * 89190 + KillSlack);
    EXPECT_FALSE(engine::Prefs::HasKey(UITabOfflineReward::UnpaidSecondsKey));
}

TEST_F(OfflineReward, AClaimSendsCoinsFlyingToTheCounter) {
    Return(10, 90 * 60);
    engine::GameObject* field = harness->Find("Canvas/Battle/EarnEffectField");
    ASSERT_NE(field, nullptr);
    // The field may already hold children, so the new ones are counted as a difference.
    const int flyingBefore = field->transform().childCount();
    ASSERT_TRUE(harness->Click(Panel + "/Body/Claim"));
    EXPECT_GE(field->transform().childCount(), flyingBefore + 5);
}

}  // namespace
