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
#include "tests/harness/ScriptedMobileAds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

const std::string Panel = "Canvas/Tabs/OfflineReward";

UserData& User() { return *DataManager::Instance()->UserData(); }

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
        coinsAtStart = User().GetCoin();
    }
    bool Open() const {
        engine::GameObject* panel = harness->Find(Panel);
        return panel && panel->activeInHierarchy() && BotUIController::Instance()->CurrentTab() == EnumBotTab::OfflineReward;
    }
    std::string Text(const std::string& path) const {
        return harness->Find(Panel + "/" + path)->GetComponent<engine::ui::Text>()->text();
    }
    UITabOfflineReward& Tab() const { return *harness->Find(Panel)->GetComponent<UITabOfflineReward>(); }
    bool AdInteractable() const { return harness->Find(Panel + "/Body/AdClaim")->GetComponent<engine::ui::Button>()->interactable(); }
    int Earned() const { return User().GetCoin() - coinsAtStart; }
    void WatchAdvert() {
        auto& ad = harness->Ads()->LastRewarded();
        ad.Open();
        ad.Earn();
        ad.Close();
        harness->Frame(2);
    }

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
    EXPECT_TRUE(harness->Find("Canvas/SkillDeck/Skills")->activeInHierarchy());
    ASSERT_TRUE(harness->Click(Panel + "/Body/Claim"));
    EXPECT_FALSE(Open());
    EXPECT_GE(Earned(), 89190);
    EXPECT_LT(Earned(), 89190 + KillSlack);
    EXPECT_FALSE(engine::Prefs::HasKey(UITabOfflineReward::UnpaidSecondsKey));
}

TEST_F(OfflineReward, TwentyHoursCountAsTwelve) {
    Return(1, 20 * 3600);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text("Body/Time"), "Offline battle : <color=#FFE900>12h 00m</color> / 12h");
    EXPECT_EQ(Tab().rewardCoin, 550 * 720);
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
    EXPECT_LT(User().GetCoin() - afterAdvert, KillSlack / 3);
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);
}

TEST_F(OfflineReward, AFailedAdvertLeavesTheTabOpenAndUnpaid) {
    Return(10, 90 * 60, true);
    ASSERT_TRUE(harness->Click(Panel + "/Body/AdClaim"));
    harness->Ads()->LastRewarded().Open();
    harness->Ads()->LastRewarded().Close();  // closed without the reward
    harness->Frame(2);
    EXPECT_TRUE(GameHarness::LogContains("광고 보상 획득 실패", engine::LogLevel::Error));
    EXPECT_TRUE(Open());
    EXPECT_LT(Earned(), KillSlack);
    ASSERT_TRUE(harness->Click(Panel + "/Body/Claim"));
    EXPECT_GE(Earned(), 89190);
}

TEST_F(OfflineReward, TheAdvertButtonWaitsForALoadedAdvert) {
    Return(10, 90 * 60);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(AdInteractable());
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
    ASSERT_TRUE(harness->Click("Canvas/BotMenu/Upgrade"));
    EXPECT_LT(User().GetCoin() - paid, KillSlack / 3);
    EXPECT_FALSE(engine::Prefs::HasKey(UITabOfflineReward::UnpaidSecondsKey));
}

TEST_F(OfflineReward, QuittingWhileOpenPaysNothingAndTheNextStartShowsItAgain) {
    Return(10, 90 * 60);
    ASSERT_TRUE(Open());
    const int before = User().GetCoin();
    ASSERT_TRUE(harness->Restart(0));
    EXPECT_LT(User().GetCoin() - before, KillSlack) << "quitting paid the reward";
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text("Body/Time"), "Offline battle : <color=#FFE900>01h 30m</color> / 12h");
    coinsAtStart = User().GetCoin();
    ASSERT_TRUE(harness->Click(Panel + "/Close"));
    EXPECT_GE(Earned(), 89190);
    EXPECT_LT(Earned(), 89190 + KillSlack);
    // Paid: a quick restart offers nothing more.
    ASSERT_TRUE(harness->Restart(10));
    EXPECT_FALSE(Open());
}

}  // namespace
